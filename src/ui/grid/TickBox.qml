import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// A square check box of the grids.
T.CheckBox {
    id: box

    objectName: "tickBox"
    implicitWidth: 34
    implicitHeight: 34
    padding: 0
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(box)
    Keys.onEnterPressed: ButtonKeys.press(box)
    FocusRing {}
    GridKeys {}

    indicator: Rectangle {
        x: 6
        y: 6
        width: 22
        height: 22
        radius: 6
        color: box.checked ? Theme.indigo : Theme.white
        border.width: box.checked ? 0 : 1.5
        border.color: box.down ? Theme.indigo : "#9AA4B8"

        Icon {
            anchors.centerIn: parent
            width: 16
            height: 16
            name: "check"
            color: Theme.white
            visible: box.checked
        }
    }
}
