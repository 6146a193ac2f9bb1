import QtQuick
import Tavrin.Ui

// Whether a catalogue sheet may be turned. A toggle writes the row and tells the screen, which stores.
Rectangle {
    id: cell

    property var row: null
    property int rowIndex: -1

    signal rotationChanged(var row, bool rotate)

    objectName: "checkOnlyCell"
    implicitWidth: 64
    implicitHeight: 54
    color: GridAppearance.rowColor(rowIndex)

    TickBox {
        objectName: "catalogueRotation"
        anchors.centerIn: parent
        checked: !!cell.row && (cell.row.isRotate === true || cell.row.isRotate === "true")
        onToggled: {
            if (!cell.row)
                return;
            cell.row.isRotate = checked;
            cell.rotationChanged(cell.row, checked);
        }
    }
}
