import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A tab: its title, and the count of sheets or bars cut this way.
Item {
    id: tab

    property var tab: ({})
    property bool selected: false
    readonly property color accent: "#145DFF"

    signal clicked

    objectName: "pageTab"
    width: tab.tab.wide ? 112 : 94
    height: 66
    y: 1

    Panel {
        anchors.fill: parent
        radius: 10
        color: tab.selected ? Theme.white : "#F8F8F8"
        borderWidth: tab.selected ? 2 : 0
        borderColor: tab.accent
    }

    PlainText {
        objectName: "pageTabTitle"
        // A material's name has 5 at each side, a sheet's title 4.
        x: tab.tab.wide ? 5 : 4
        y: tab.tab.wide ? 5 : 10
        width: tab.width - 2 * x
        height: tab.tab.wide ? 32 : 24
        text: tab.tab.title || ""
        font.family: I18n.boldFont2
        font.pixelSize: tab.tab.wide ? 11 : 12
        color: tab.selected ? tab.accent : "#334155"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: tab.tab.wide ? Text.Wrap : Text.NoWrap
        // A long material name takes two lines of the box; the font's own line height would hold only one.
        lineHeightMode: tab.tab.wide ? Text.FixedHeight : Text.ProportionalHeight
        lineHeight: tab.tab.wide ? 14 : 1
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    // A sheet's count and word, or a material's, are two labels, each as wide as its text in bold and 2 more, centred
    // as a pair 3 apart; the count reads first. A bar's length is one label across the tab.
    TextMetrics {
        id: countWidth

        font.family: I18n.boldFont2
        font.pixelSize: 9
        text: tab.tab.count || ""
    }

    TextMetrics {
        id: wordWidth

        font.family: I18n.boldFont2
        font.pixelSize: 9
        text: tab.tab.unit || ""
    }

    QtObject {
        id: pair

        readonly property bool paired: (tab.tab.unit || "") !== ""
        readonly property real countBox: countWidth.advanceWidth + 2
        readonly property real wordBox: wordWidth.advanceWidth + 2
        readonly property real start: (tab.width - countBox - 3 - wordBox) / 2
        readonly property real y: tab.tab.wide ? 38 : 33
        readonly property real height: tab.tab.wide ? 18 : 20
    }

    PlainText {
        objectName: "pageTabCount"
        x: !pair.paired ? 4 : I18n.isRTL ? pair.start + pair.wordBox + 3 : pair.start
        y: pair.y
        width: pair.paired ? pair.countBox : tab.width - 8
        height: pair.height
        text: tab.tab.count || ""
        font.pixelSize: 9
        color: tab.selected ? tab.accent : "#94A3B8"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainText {
        objectName: "pageTabWord"
        visible: pair.paired
        x: I18n.isRTL ? pair.start : pair.start + pair.countBox + 3
        y: pair.y
        width: pair.wordBox
        height: pair.height
        text: tab.tab.unit || ""
        font.pixelSize: 9
        color: tab.selected ? tab.accent : "#94A3B8"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        visible: tab.selected
        x: 11
        y: 63
        width: tab.width - 22
        height: 3
        color: tab.accent
    }

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: if (!tab.selected) tab.clicked()
    Keys.onEnterPressed: if (!tab.selected) tab.clicked()
    Keys.onSpacePressed: if (!tab.selected) tab.clicked()

    FocusRing {
        shown: tab.activeFocus
    }

    TapHandler {
        onTapped: if (!tab.selected) tab.clicked()
    }
}
