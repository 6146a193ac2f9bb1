# tavrin_add_module(<name> [URI <uri> [IMPORTS <uri>...]] SOURCES <file>... [QML <file>...] [LINK <target>...])
#
# Makes the static library tavrin::<name> of the current folder. With a URI it is a QML module as well, and linking it
# brings its plugin along. IMPORTS names the QML modules whose C++ types appear in this module's C++ types.
function(tavrin_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "SOURCES;QML;IMPORTS;LINK")
    set(target tavrin_${name})

    qt_add_library(${target} STATIC ${arg_SOURCES})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
    target_link_libraries(${target} PUBLIC Qt6::Core ${arg_LINK})

    add_library(${target}_interface INTERFACE)
    add_library(tavrin::${name} ALIAS ${target}_interface)
    target_link_libraries(${target}_interface INTERFACE ${target})

    if(NOT arg_URI)
        return()
    endif()

    # The generated type registration includes each header by its bare name.
    foreach(source IN LISTS arg_SOURCES)
        cmake_path(GET source PARENT_PATH folder)
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    endforeach()

    # Sub-folders only order the sources: to QML a module is flat, so its files see each other without imports.
    foreach(file IN LISTS arg_QML)
        cmake_path(GET file FILENAME alias)
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    endforeach()

    if(NOT TAVRIN_PRECOMPILE_QML)
        set(no_cachegen NO_CACHEGEN)
    endif()
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    qt_add_qml_module(${target}
        URI ${arg_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        DEPENDENCIES QtQuick ${arg_IMPORTS}
        QML_FILES ${arg_QML}
        NO_LINT
        ${no_cachegen}
    )
    target_link_libraries(${target} PUBLIC Qt6::Qml)
    target_link_libraries(${target}_interface INTERFACE ${target}plugin)
endfunction()

# tavrin_add_assets(<name> <glob>...)
#
# Builds files of assets/ into the module, where they keep their relative path: assets/texts/fa.json is :/texts/fa.json.
function(tavrin_add_assets name)
    set(assets ${PROJECT_SOURCE_DIR}/assets)
    list(TRANSFORM ARGN PREPEND ${assets}/)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
    qt_add_resources(tavrin_${name} ${name}_assets PREFIX / BASE ${assets} FILES ${files})
endfunction()
