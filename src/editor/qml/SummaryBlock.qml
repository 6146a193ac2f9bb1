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
    // texts and fits them to their boxes. A wider bar leaves gaps that a text may run into.
    property bool squeezed: contentScale < 1
    readonly property real inset: (squeezed ? 2 : 20) * contentScale
    readonly property real textWidth: width - inset - 21 * contentScale

    height: 82

    Icon {
        x: I18n.isRTL ? block.width - block.inset - width : 2 * block.contentScale
        y: 39 - height / 2
        width: 18 * block.contentScale
        height: width
        name: block.iconName
        color: Theme.hint
    }

    PlainText {
        objectName: "summaryValue"
        x: I18n.isRTL ? 0 : 23 * block.contentScale
        y: 20
        width: block.textWidth
        height: 20
        text: block.unit.length > 0 ? block.value + " " + block.unit : block.value
        font.family: Theme.bold
        font.pixelSize: 11 * block.contentScale
        color: Theme.hint
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: block.squeezed ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: 8
    }

    PlainText {
        x: I18n.isRTL ? 0 : 23 * block.contentScale
        y: 38
        width: block.textWidth
        height: 20
        text: block.caption
        font.family: Theme.regular
        font.pixelSize: 11 * block.contentScale
        color: Theme.hint
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: block.squeezed ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: 8
    }
}
