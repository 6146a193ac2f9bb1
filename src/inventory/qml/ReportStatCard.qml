import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// A total of the chosen kind: its caption, its value and its unit.
Panel {
    id: card

    property string caption
    property string value
    property string unit
    property string picture

    implicitHeight: 84
    radius: 16
    color: Theme.white
    borderWidth: 1
    borderColor: "#E3E7EE"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Image {
        id: mark

        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 14
        width: 22
        height: 22
        sourceSize.width: 44
        sourceSize.height: 44
        source: card.picture
    }

    PlainText {
        anchors.left: mark.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: mark.verticalCenter
        text: card.caption
        font.family: I18n.regularFont2
        font.pixelSize: 12
        color: Theme.muted
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }

    Row {
        x: I18n.isRTL ? parent.width - 12 - width : 12
        y: 46
        spacing: 4
        LayoutMirroring.enabled: I18n.isRTL

        PlainText {
            objectName: card.objectName + "Value"
            width: Math.min(implicitWidth, card.width - 30 - unitText.implicitWidth)
            text: card.value
            font.family: I18n.boldFont2
            font.pixelSize: 18
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            color: Theme.heading
        }

        PlainText {
            id: unitText

            anchors.bottom: parent.bottom
            text: card.unit
            font.family: I18n.regularFont2
            font.pixelSize: 12
            color: Theme.muted
        }
    }
}
