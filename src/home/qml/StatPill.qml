import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A count of a card with its caption: a dot, or an icon, then the number and the word.
Panel {
    id: pill

    property string value
    property string caption
    property string iconName

    height: 27
    radius: 9
    color: "#F4F7FC"

    Rectangle {
        x: I18n.isRTL ? pill.width - 13 : 8
        y: 11
        width: 5
        height: 5
        radius: 2.5
        color: "#4659C7"
        visible: pill.iconName === ""
    }

    Icon {
        x: I18n.isRTL ? pill.width - 18 : 3
        y: 6
        width: 15
        height: 15
        name: pill.iconName
        color: "#536076"
        visible: pill.iconName !== ""
    }

    Row {
        x: I18n.isRTL ? 4 : 18
        width: parent.width - 22
        LayoutMirroring.enabled: I18n.isRTL
        height: parent.height
        spacing: 2

        PlainText {
            id: number

            height: pill.height
            text: pill.value
            font.family: I18n.boldFont2
            font.pixelSize: 11
            color: "#26334B"
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            width: Math.max(0, parent.width - number.implicitWidth - 2)
            height: pill.height
            text: pill.caption
            elide: Text.ElideRight
            font.pixelSize: 10
            color: "#7B879B"
            verticalAlignment: Text.AlignVCenter
        }
    }
}
