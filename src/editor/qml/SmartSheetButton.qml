import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// A button of the photo and voice sheets: white icon and bold text on blue; a narrow one packs tighter.
T.Button {
    id: button

    property string iconName
    readonly property bool narrow: width < 112

    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}

    background: Rectangle {
        radius: 7
        color: button.down ? "#3448B8" : "#4356C5"
    }

    contentItem: Item {
        Row {
            LayoutMirroring.enabled: I18n.isRTL
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * (button.narrow ? 2 : 5))
            spacing: button.narrow ? 3 : 6

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                width: button.narrow ? 19 : 22
                height: width
                name: button.iconName
                color: Theme.white
            }

            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 2 * (button.narrow ? 2 : 5) - (button.narrow ? 22 : 28))
                text: button.text
                font.family: Theme.bold
                font.pixelSize: button.narrow ? 10 : 12
                color: Theme.white
                elide: Text.ElideRight
            }
        }
    }
}
