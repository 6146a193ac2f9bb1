import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// An action of the backup sheet: a rounded panel with a wrapped label and an icon at the reading start.
T.Button {
    id: button

    property real scale_: 1
    property string iconName
    property bool primary: true
    property real labelSize: 14
    // The icon at the reading end instead.
    property bool iconAtEnd: false

    implicitHeight: Math.max(48 * scale_, contentItem.children[1].implicitHeight + 24 * scale_)
    opacity: enabled ? 1 : 0.55
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}

    background: Panel {
        radius: 12 * button.scale_
        color: button.primary ? (button.down ? Theme.primaryPressed : Theme.primary)
                              : (button.down ? Theme.secondaryPressed : Theme.sheet)
        borderWidth: button.primary ? 0 : 1
        borderColor: Theme.primary
    }

    contentItem: Item {
        LayoutMirroring.enabled: I18n.isRTL !== button.iconAtEnd
        LayoutMirroring.childrenInherit: true

        Icon {
            visible: button.iconName.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 12 * button.scale_
            anchors.verticalCenter: parent.verticalCenter
            width: 20 * button.scale_
            height: width
            name: button.iconName
            color: button.primary ? Theme.white : Theme.primary
        }

        PlainText {
            x: button.iconName.length > 0 ? 36 * button.scale_ : 12 * button.scale_
            width: parent.width - 2 * x
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font.family: I18n.messageFont(text, true)
            font.pixelSize: button.labelSize * button.scale_
            color: button.primary ? Theme.white : Theme.primary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            LayoutMirroring.enabled: false
        }
    }
}
