import QtQuick
import QtQuick.Controls
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Platform

// The shell's own message: each call makes a new one at the same place, which fades in, is held and fades out alone.
Popup {
    id: toast

    property string text
    // Grows to fit a long text; otherwise it stays one bar high.
    property bool autoHeight: false
    readonly property real stageWidth: parent ? parent.width : 0
    readonly property real stageHeight: parent ? parent.height : 0
    // The top of a sheet that stays up under the message: the message stands above it, clear of its texts.
    property real ceiling: stageHeight

    objectName: "shellToast"
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    width: Math.min(stageWidth - 24, 360)
    height: autoHeight ? Math.max(48, label.implicitHeight + 16) : 48
    x: Math.round((stageWidth - width) / 2)
    y: Math.max(12, Math.min(stageHeight - 64, ceiling - 12) - height)
    Component.onCompleted: open()
    onClosed: destroy()

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 220 }
    }

    background: Rectangle {
        radius: 8
        color: "#30333A"
    }

    PlainText {
        id: label

        objectName: "shellToastText"
        x: 10
        width: toast.width - 20
        height: toast.height
        text: toast.text
        font.family: I18n.messageFont(text, true)
        font.pixelSize: 13
        color: "#FFFFFF"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // Held in full again after time away from the application.
    Timer {
        interval: 2100
        running: !Platform.suspended
        onTriggered: toast.close()
    }
}
