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

    Loader {
        id: rootLoader

        anchors.fill: parent
        focus: true
        asynchronous: true
        active: window.startup.rootWanted
        sourceComponent: RootView {
            shell: window.startup.shell
        }
        onLoaded: window.startup.rootCreated()
    }

    Loader {
        anchors.fill: parent
        active: window.startup.splashShown
        sourceComponent: Splash {
            progress: window.startup.splashProgress
        }
    }

    StartupFailure {
        anchors.fill: parent
        visible: window.startup.failure !== ""
        text: window.startup.failure
        onClosed: window.startup.quit()
    }
}
