import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// A button of the tour's bubble: a rounded plate of one colour with a bold label, touchable over at least 44 points.
T.AbstractButton {
    id: button

    property color plate: "#FF9F00"
    property color ink: "#FFFFFF"
    property real textScale: 1
    // The plate's height; the button itself is never lower than a finger needs.
    property real plateHeight: 42

    height: Math.max(44, plateHeight)
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}
    // Persian letters sit low in their line: in right to left the label is raised by 3.
    bottomPadding: I18n.isRTL ? 6 * textScale : 0

    background: Item {
        Rectangle {
            width: parent.width
            height: button.plateHeight
            anchors.verticalCenter: parent.verticalCenter
            radius: 9
            color: button.down ? Qt.darker(button.plate, 1.08) : button.plate
        }
    }

    contentItem: PlainText {
        text: button.text
        font.family: I18n.boldFont2
        font.pixelSize: 12 * button.textScale
        color: button.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
