import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// A filled button of the editor with a white mark on the start side of its text.
T.Button {
    id: button

    property string iconName
    property real iconSize: 18
    property real gap: 5
    property color fill: Theme.primary
    property color pressedFill: Theme.primaryPressed
    property real fontSize: 13
    property string fontFamily: Theme.bold
    // Lifts the label above the middle, where a face sits low in its line.
    property real labelRaise: 0

    implicitHeight: 44
    leftPadding: 6
    rightPadding: 6
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}

    background: Rectangle {
        radius: 6
        color: button.down ? button.pressedFill : button.fill
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            LayoutMirroring.enabled: false
            layoutDirection: I18n.isRTL ? Qt.RightToLeft : Qt.LeftToRight
            spacing: button.gap

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                width: button.iconSize
                height: button.iconSize
                name: button.iconName
                color: Theme.white
            }

            PlainText {
                objectName: "filledButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -button.labelRaise
                width: Math.min(implicitWidth, button.availableWidth - button.iconSize - button.gap)
                text: button.text
                font.family: button.fontFamily
                font.pixelSize: button.fontSize
                color: Theme.white
                elide: Text.ElideRight
            }
        }
    }
}
