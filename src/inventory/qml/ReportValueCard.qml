import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// A caption over an amount in toman, with a picture at the end side.
Panel {
    id: card

    property string caption
    property string amount
    property string picture
    property bool strong: false

    implicitHeight: 76
    radius: 18
    color: strong ? "#2865F5" : Theme.white
    borderWidth: strong ? 0 : 1
    borderColor: "#E3E7EE"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: icon.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        PlainText {
            width: parent.width
            text: card.caption
            font.family: I18n.regularFont2
            font.pixelSize: 12
            color: card.strong ? "#DCE6FD" : Theme.muted
            horizontalAlignment: Text.AlignLeft
        }

        PlainText {
            objectName: card.objectName + "Amount"
            width: parent.width
            text: card.amount + " " + I18n.t("main.currency.toman")
            font.family: I18n.boldFont2
            font.pixelSize: 18
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            color: card.strong ? Theme.white : Theme.heading
            horizontalAlignment: Text.AlignLeft
        }
    }

    Rectangle {
        id: icon

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 14
        color: card.strong ? Qt.rgba(1, 1, 1, 0.18) : "#FFF6E0"

        Image {
            anchors.centerIn: parent
            width: 26
            height: 26
            sourceSize.width: 52
            sourceSize.height: 52
            source: card.picture
        }
    }
}
