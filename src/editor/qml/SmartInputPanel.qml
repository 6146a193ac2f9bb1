import QtQuick
import Tavrin.Localization

// The two cards of the smart input: voice first from the start side, then the camera.
Item {
    id: panel

    property real stageWidth: width
    property bool recording: false

    signal voiceTriggered
    signal cameraTriggered

    objectName: "smartPanel"
    implicitHeight: 66

    Row {
        x: 12
        width: panel.width - 24
        spacing: 8

        SmartInputCard {
            objectName: "voice"
            width: (panel.width - 24 - 8) / 2
            height: 66
            title: I18n.t("newProject.smartVoice")
            iconName: "mic"
            compact: panel.stageWidth <= 390
            recording: panel.recording
            onTriggered: panel.voiceTriggered()
        }

        SmartInputCard {
            objectName: "camera"
            width: (panel.width - 24 - 8) / 2
            height: 66
            title: I18n.t("newProject.smartImage")
            iconName: "camera"
            compact: panel.stageWidth <= 390
            onTriggered: panel.cameraTriggered()
        }
    }
}
