import QtQuick
import Tavrin.App
import Tavrin.Localization

// The window: the splash first, the root view built behind it, and the failure that stops start-up.
Window {
    id: window

    required property Startup startup

    objectName: "mainWindow"
    title: I18n.t("app.title")
    color: "#FFFFFF"
    minimumWidth: 320
    minimumHeight: 480

    // Built in pieces between the splash's frames.
    Loader {
        id: rootLoader

        anchors.fill: parent
        focus: true
        asynchronous: true
        onLoaded: window.startup.rootCreated()
    }

    Connections {
        target: window.startup

        function onRootWantedChanged() {
            rootLoader.setSource("RootView.qml", {
                "shell": window.startup.shell
            });
        }
    }

    Loader {
        id: splashLoader

        anchors.fill: parent
        active: window.startup.splashShown
        source: "Splash.qml"
    }

    Binding {
        target: splashLoader.item
        property: "progress"
        value: window.startup.splashProgress
        when: splashLoader.item !== null
    }

    SoftKeyboardBlock {}

    StartupFailure {
        anchors.fill: parent
        visible: window.startup.failure !== ""
        text: window.startup.failure
        canStartAfresh: window.startup.canStartAfresh
        onClosed: window.startup.quit()
        onStartAfresh: window.startup.startAfresh()
        // It takes the keyboard from the screens behind it, so that Tab goes to its buttons, and gives it back.
        onVisibleChanged: visible ? forceActiveFocus() : rootLoader.forceActiveFocus()
    }
}
