import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One figure of the summary bar: its icon, its value with a unit, and a caption.
Item {
    id: block

    property string iconName
    property string value
    property string unit
    property string caption
    property real contentScale: 1
    // The room between the icon and the block's edge; a squeezed bar, whose blocks (nearly) touch, gives it to the
    // texts and fits them to their boxes. A wider bar leaves gaps that a text may run into. Either way the texts keep
    // clear of the icon: a caption as wide as its block would run under it.
    property bool squeezed: contentScale < 1
    readonly property real inset: (squeezed ? 2 : 20) * contentScale
    readonly property real textX: I18n.isRTL ? 0 : 23 * contentScale
    readonly property real textWidth: width - inset - 21 * contentScale
    readonly property real typeSize: 11 * contentScale
    // Value and unit are fitted together, a space's width apart: closer, they read as one word.
    readonly property real space: unit.length > 0 ? spaceMetrics.advanceWidth : 0
    readonly property real gap: space * valueSize / typeSize
    readonly property real pairWidth: valueMetrics.advanceWidth + (unit.length > 0 ? space + unitMetrics.advanceWidth : 0)
    readonly property real valueSize: squeezed && pairWidth > textWidth ? Math.max(8, Math.floor(typeSize * textWidth / pairWidth * 10) / 10) : typeSize
    readonly property real drawnPairWidth: valueText.width + (unit.length > 0 ? gap + unitText.width : 0)
    // Centred in the text's box; wider than the box, it grows away from the icon, into the bar's gap.
    readonly property real pairStart: awayFromIcon(textX + (textWidth - drawnPairWidth) / 2, drawnPairWidth)

    function awayFromIcon(centredX, drawnWidth) {
        return I18n.isRTL ? Math.min(centredX, textX + textWidth - drawnWidth) : Math.max(centredX, textX);
    }

    height: 82

    TextMetrics {
        id: valueMetrics

        font.family: Theme.bold
        font.pixelSize: block.typeSize
        text: block.value
    }

    TextMetrics {
        id: spaceMetrics

        font.family: Theme.bold
        font.pixelSize: block.typeSize
        text: " "
    }

    TextMetrics {
        id: captionMetrics

        font.family: Theme.regular
        font.pixelSize: block.typeSize
        text: block.caption
    }

    TextMetrics {
        id: unitMetrics

        font.family: Theme.bold
        font.pixelSize: block.typeSize
        text: block.unit
    }

    Icon {
        objectName: "summaryIcon"
        x: I18n.isRTL ? block.width - block.inset - width : 2 * block.contentScale
        y: 39 - height / 2
        width: 18 * block.contentScale
        height: width
        name: block.iconName
        color: Theme.hint
    }

    // The value comes first in reading order: in right to left the unit stands to its left.
    PlainText {
        id: valueText

        objectName: "summaryValue"
        x: I18n.isRTL && block.unit.length > 0 ? block.pairStart + unitText.width + block.gap : block.pairStart
        y: 20
        width: implicitWidth
        height: 20
        text: block.value
        font.family: Theme.bold
        font.pixelSize: block.valueSize
        color: Theme.hint
    }

    PlainText {
        id: unitText

        objectName: "summaryUnit"
        visible: block.unit.length > 0
        x: I18n.isRTL ? block.pairStart : block.pairStart + valueText.width + block.gap
        y: 20
        width: visible ? implicitWidth : 0
        height: 20
        text: block.unit
        font.family: Theme.bold
        font.pixelSize: block.valueSize
        color: Theme.hint
    }

    PlainText {
        id: captionText

        objectName: "summaryCaption"
        // Its box is the text's box, or its whole width where that is wider, grown away from the icon.
        x: block.squeezed ? block.textX : block.awayFromIcon(block.textX + (block.textWidth - width) / 2, width)
        y: 38
        width: block.squeezed ? block.textWidth : Math.max(block.textWidth, Math.ceil(captionMetrics.advanceWidth) + 1)
        height: 20
        text: block.caption
        font.family: Theme.regular
        font.pixelSize: block.typeSize
        color: Theme.hint
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: block.squeezed ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: 8
    }
}
