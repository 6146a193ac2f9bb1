import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// A quiet, icon-only button of a header.
T.AbstractButton {
    id: button

    property string iconName
    property color iconColor: Theme.menuIcon
    property real iconSize: 24
    property color pressedColor: Qt.rgba(0.15, 0.21, 0.31, 0.08)
    property real pressedRadius: width / 2

    objectName: "headerButton"
    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing { radius: button.pressedRadius + 3 }

    background: Rectangle {
        radius: button.pressedRadius
        color: button.pressed ? button.pressedColor : "transparent"
    }

    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            width: button.iconSize
            height: button.iconSize
            name: button.iconName
            color: button.iconColor
        }
    }
}
