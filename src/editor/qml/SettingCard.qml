import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One preference: its text at the start, its switch at the end.
Rectangle {
    id: card

    property alias text: label.text
    property bool checked: false

    signal toggled(bool on)

    height: 54
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    radius: 12
    color: Theme.white
    opacity: enabled ? 1 : 0.65

    PlainText {
        id: label

        anchors.left: parent.left
        anchors.leftMargin: 14
        width: parent.width - 14 - box.width - 20
        height: parent.height
        font.family: I18n.boldFont2
        font.pixelSize: 13
        color: card.enabled ? Theme.heading : Theme.muted
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }

    ToggleSwitch {
        id: box

        objectName: "settingSwitch"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 10
        checked: card.checked
        enabled: card.enabled
        onToggled: card.toggled(checked)
    }
}
