import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A count of a card with its caption, from the reading start: a dot and the pieces, or the pages icon and the
// materials.
Panel {
    id: pill

    property string value
    property string caption
    property bool materials: false
    readonly property bool rtl: I18n.isRTL

    height: 27
    radius: 9
    color: "#F4F7FC"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        x: pill.rtl ? pill.width - 14.5 : 5.5
        y: 11
        width: 5
        height: 5
        radius: 2.5
        color: "#4659C7"
        visible: !pill.materials
    }

    Icon {
        x: pill.rtl ? pill.width - 22 : 3
        y: 6
        width: 15
        height: 15
        name: "sheets"
        color: "#536076"
        visible: pill.materials
    }

    PlainText {
        x: pill.materials ? (pill.rtl ? pill.width - 47 : 21) : (pill.rtl ? pill.width - 43 : 14)
        y: -4
        width: pill.materials ? 25 : 27
        height: 31
        text: pill.value
        font.family: I18n.boldFont2
        font.pixelSize: 11
        color: "#26334B"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainText {
        x: pill.rtl ? 5 : (pill.materials ? 49 : 43)
        y: -4
        width: Math.max(0, pill.width - (pill.materials ? 54 : pill.rtl ? 49 : 48))
        height: 31
        text: pill.caption
        // Narrow pills keep the whole word, a little smaller.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        elide: Text.ElideRight
        font.pixelSize: 10
        color: "#7B879B"
        horizontalAlignment: pill.rtl ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }
}
