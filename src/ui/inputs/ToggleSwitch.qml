import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// An on/off switch: a track with a knob that slides to the end side when on.
T.Switch {
    id: control

    objectName: "toggleSwitch"
    implicitWidth: 52
    implicitHeight: 34
    padding: 0
    focusPolicy: Qt.NoFocus

    indicator: Rectangle {
        x: (control.width - width) / 2
        y: (control.height - height) / 2
        width: 46
        height: 26
        radius: 13
        color: control.checked ? Theme.indigo : "#D5DAE3"

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }

        Rectangle {
            // Mirrored layouts put the end side on the left, and the knob follows it.
            readonly property bool atEnd: control.checked !== control.mirrored

            x: atEnd ? parent.width - width - 3 : 3
            y: 3
            width: 20
            height: 20
            radius: 10
            color: control.down ? "#EEF1FF" : Theme.white

            Behavior on x {
                NumberAnimation {
                    duration: 150
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}
