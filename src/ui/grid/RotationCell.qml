import QtQuick
import Tavrin.Ui

// Whether a piece may be turned. Showing a row changes nothing; only a toggle by the user does.
Rectangle {
    id: cell

    property var row: null
    property int rowIndex: -1

    signal pieceRotationChanged(var row)

    readonly property bool rowEnabled: !!row && Number(row.isEnable) !== 0

    objectName: "rotationCell"
    implicitWidth: 64
    implicitHeight: Theme.gridRowHeight
    color: GridAppearance.rowColor(rowIndex)

    TickBox {
        objectName: "rotationBox"
        anchors.centerIn: parent
        checked: !!cell.row && Number(cell.row.typeRotate) !== 0
        enabled: cell.rowEnabled
        opacity: cell.rowEnabled ? 1 : 0.35
        onToggled: {
            cell.row.typeRotate = checked ? 3 : 0;
            cell.pieceRotationChanged(cell.row);
        }
    }
}
