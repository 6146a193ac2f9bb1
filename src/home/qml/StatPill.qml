import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A count of a card with its caption: a dot, or an icon, then the number and the word, from the reading start.
Panel {
    id: pill

    property string value
    property string caption
    property string iconName
    // Where the number starts and how wide it is, from the reading start.
    readonly property real numberStart: iconName === "" ? 13 : 20
    readonly property real numberWidth: Math.max(12, number.implicitWidth + 4)
    readonly property real captionStart: numberStart + numberWidth + 1
    readonly property bool rtl: I18n.isRTL

    function at(x, w) {
        return rtl ? width - x - w : x;
    }

    height: 27
    radius: 9
    color: "#F4F7FC"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        x: pill.at(6, 5)
        y: 11
        width: 5
        height: 5
        radius: 2.5
        color: "#4659C7"
        visible: pill.iconName === ""
    }

    Icon {
        x: pill.at(4, 15)
        y: 6
        width: 15
        height: 15
        name: pill.iconName
        color: "#536076"
        visible: pill.iconName !== ""
    }

    PlainText {
        id: number

        x: pill.at(pill.numberStart, width)
        width: pill.numberWidth
        height: pill.height
        text: pill.value
        font.family: I18n.boldFont2
        font.pixelSize: 11
        color: "#26334B"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainText {
        x: pill.at(pill.captionStart, width)
        width: Math.max(0, pill.width - pill.captionStart - 5)
        height: pill.height
        text: pill.caption
        elide: Text.ElideRight
        font.pixelSize: 10
        color: "#7B879B"
        horizontalAlignment: pill.rtl ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }
}
