import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// The edge bands of a piece: a square whose banded sides are solid and labelled with the band's thickness.
Rectangle {
    id: cell

    property var row: null
    property int rowIndex: -1
    // Taps that end while the grid scrolls ask for nothing.
    property bool gridMoving: false

    signal requestEdgeBandEdit(var row)

    readonly property bool rowEnabled: !!row && Number(row.isEnable) !== 0
    readonly property int x0: Math.round((width - 22) / 2)
    readonly property int y0: Math.round((height - 22) / 2)
    readonly property string size: row && Number(row.edgeSize) === 4 ? "4" : "2"

    function on(side) {
        return !!row && Number(row[side]) === 1;
    }

    objectName: "edgeBandCell"
    implicitWidth: 104
    implicitHeight: Theme.gridRowHeight
    height: Theme.gridRowHeight
    color: GridAppearance.rowColor(rowIndex)

    Item {
        anchors.fill: parent
        opacity: cell.rowEnabled ? 1 : 0.35

        EdgeSide {
            objectName: "edgeTop" + (active ? "Active" : "Dashed")
            x: cell.x0
            y: cell.y0
            horizontal: true
            active: cell.on("edgeTop")
        }

        EdgeSide {
            objectName: "edgeBottom" + (active ? "Active" : "Dashed")
            x: cell.x0
            y: cell.y0 + 22
            horizontal: true
            active: cell.on("edgeBottom")
        }

        EdgeSide {
            objectName: "edgeLeft" + (active ? "Active" : "Dashed")
            x: cell.x0
            y: cell.y0
            horizontal: false
            active: cell.on("edgeLeft")
        }

        EdgeSide {
            objectName: "edgeRight" + (active ? "Active" : "Dashed")
            x: cell.x0 + 22
            y: cell.y0
            horizontal: false
            active: cell.on("edgeRight")
        }

        PlainText {
            objectName: "edgeTopLabel"
            x: cell.x0 + 2
            // Each digit in the room between its band line and the cell's edge: a box reaching over the line or out
            // of the cell sets the digit on the line or cuts it.
            y: 0
            width: 18
            height: cell.y0
            text: cell.on("edgeTop") ? cell.size : ""
            font.family: I18n.regularFont2
            font.pixelSize: 10
            color: Theme.heading
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            objectName: "edgeBottomLabel"
            x: cell.x0 + 2
            y: cell.y0 + 26
            width: 18
            height: cell.height - y
            text: cell.on("edgeBottom") ? cell.size : ""
            font.family: I18n.regularFont2
            font.pixelSize: 10
            color: Theme.heading
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            objectName: "edgeLeftLabel"
            x: cell.x0 - 16
            y: Math.round((cell.height - 16) / 2) - 2
            width: 14
            height: 16
            text: cell.on("edgeLeft") ? cell.size : ""
            font.family: I18n.regularFont2
            font.pixelSize: 10
            color: Theme.heading
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            objectName: "edgeRightLabel"
            x: cell.x0 + 26
            y: Math.round((cell.height - 16) / 2) - 2
            width: 14
            height: 16
            text: cell.on("edgeRight") ? cell.size : ""
            font.family: I18n.regularFont2
            font.pixelSize: 10
            color: Theme.heading
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring. A
    // switched-off row's bands take no tap, and no key either.
    activeFocusOnTab: rowEnabled
    Keys.onReturnPressed: if (cell.row && cell.rowEnabled) cell.requestEdgeBandEdit(cell.row)
    Keys.onEnterPressed: if (cell.row && cell.rowEnabled) cell.requestEdgeBandEdit(cell.row)
    Keys.onSpacePressed: if (cell.row && cell.rowEnabled) cell.requestEdgeBandEdit(cell.row)

    FocusRing {
        shown: cell.activeFocus
        anchors.margins: 1
    }
    GridKeys {}

    TapHandler {
        onTapped: if (cell.row && cell.rowEnabled && !cell.gridMoving) cell.requestEdgeBandEdit(cell.row)
    }
}
