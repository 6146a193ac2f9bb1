import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// A button of a small question: filled, or outlined in the same blue, with an icon beside its label.
T.Button {
    id: button

    property bool filled: true
    property string iconName
    property bool iconAtEnd: false
    readonly property color ink: filled ? Theme.white : Theme.dialogBlue

    objectName: "dialogButton"
    implicitWidth: 120
    implicitHeight: 45
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}

    background: Rectangle {
        radius: 5
        color: button.filled ? (button.down ? Theme.dialogBluePressed : Theme.dialogBlue)
                             : (button.down ? Theme.dialogNoPressed : Theme.white)
        border.width: button.filled ? 0 : 1
        border.color: Theme.dialogBlue
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 7
            layoutDirection: button.iconAtEnd ? Qt.RightToLeft : Qt.LeftToRight

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                name: button.iconName
                color: button.ink
            }

            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.family: I18n.boldFont2
                font.pixelSize: 13
                color: button.ink
            }
        }
    }
}
