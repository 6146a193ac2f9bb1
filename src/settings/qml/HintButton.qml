import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// Names the neighbouring slide, with an arrow towards it.
MouseArea {
    id: button

    property string text
    property bool backward: false
    // The sheet that a drag starting on the button moves; the button acts only on a tap.
    property BottomSheet sheet: null

    signal tapped

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: button.tapped()
    Keys.onEnterPressed: button.tapped()
    Keys.onSpacePressed: button.tapped()
    height: 52
    onPressed: mouse => {
        if (sheet)
            sheet.beginDrag(mapToItem(null, mouse.x, mouse.y).y);
    }
    onPositionChanged: mouse => {
        if (sheet)
            sheet.moveDrag(mapToItem(null, mouse.x, mouse.y).y);
    }
    onReleased: mouse => {
        if (sheet)
            sheet.endDrag(mapToItem(null, mouse.x, mouse.y).y);
    }
    onCanceled: {
        if (sheet)
            sheet.endDrag(0);
    }
    onClicked: {
        if (!sheet || sheet.lastDragTravel <= 0.5)
            tapped();
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.pressed ? Theme.secondaryPressed : Theme.white
        border.width: 1
        border.color: "#D5DBE8"
    }

    Icon {
        id: arrow

        x: button.backward ? 10 : button.width - width - 10
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        name: "forward"
        color: Theme.primary
        transform: Scale {
            origin.x: 10
            xScale: button.backward ? -1 : 1
        }
    }

    PlainText {
        x: button.backward ? arrow.x + arrow.width + 6 : 10
        width: button.width - arrow.width - 26
        height: parent.height
        text: button.text
        font.family: I18n.boldFont2
        font.pixelSize: 11
        color: Theme.primary
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    FocusRing {
        shown: button.activeFocus
    }
}
