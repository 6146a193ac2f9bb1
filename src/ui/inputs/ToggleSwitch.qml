import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// An on-off switch: a pill whose knob slides to the end side when on.
T.Switch {
    id: toggle

    objectName: "toggleSwitch"
    implicitWidth: 54
    implicitHeight: 36
    padding: 0
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(toggle)
    Keys.onEnterPressed: ButtonKeys.press(toggle)
    FocusRing {}

    indicator: Rectangle {
        anchors.centerIn: parent
        width: Math.min(46, toggle.width)
        height: 26
        radius: height / 2
        color: toggle.checked ? Theme.indigo : "#C9D1DE"

        Behavior on color {
            ColorAnimation { duration: 150 }
        }

        Rectangle {
            readonly property real inset: 3

            x: toggle.checked !== toggle.mirrored ? parent.width - width - inset : inset
            y: inset
            width: parent.height - 2 * inset
            height: width
            radius: width / 2
            color: toggle.down ? "#EEF1F6" : Theme.white

            Behavior on x {
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
        }
    }
}
