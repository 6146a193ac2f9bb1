import QtQuick
import Tavrin.Ui
import Tavrin.Editor
import Tavrin.Localization

// The cells reach the row that they belong to; the linter of Qt 6.4 takes them for a bound delegate's.
// qmllint disable unqualified

// One piece in the grid: a cell for each shown column, in the grid's order.
Row {
    id: pieceRow

    required property var row
    required property int position
    required property var columns
    required property PieceModel pieces
    property bool moving: false

    signal advance(var row, string field)
    signal requestProductSelection(var row)
    signal requestEdgeBandEdit(var row)
    signal activeItem(var row)
    signal deleteItem(var row)

    function hasFocusIn(field) {
        for (let i = 0; i < cells.count; ++i) {
            const cell = cells.itemAt(i);
            if (cell && cell.field === field && cell.item)
                return cell.item.input.activeFocus;
        }
        return false;
    }

    function focusField(field) {
        for (let i = 0; i < cells.count; ++i) {
            const cell = cells.itemAt(i);
            if (cell && cell.field === field && cell.item) {
                cell.item.input.forceActiveFocus();
                return;
            }
        }
    }

    objectName: "pieceRow"
    height: Theme.gridRowHeight

    Repeater {
        id: cells

        model: pieceRow.columns

        Loader {
            id: slot

            required property var modelData
            readonly property string field: modelData.id

            width: modelData.width
            height: Theme.gridRowHeight
            sourceComponent: {
                switch (field) {
                case "material": return materialCell;
                case "rotation": return rotationCell;
                case "edgeBand": return edgeBandCell;
                case "action": return actionCell;
                default: return inputCell;
                }
            }

        Component {
                id: inputCell
        
                GridCell {
                    id: cell
        
                    readonly property bool marked: pieceRow.row.hasDimensionError === true && Number(pieceRow.row.isEnable) !== 0
                                                   && (field === "width" || field === "height")
        
                    row: pieceRow.row
                    rowIndex: pieceRow.position
                    field: slot.field
                    accept: field === "label" ? TextRules.Label : field === "count" ? TextRules.Digits : TextRules.Decimal
                    limit: field === "label" ? TextRules.PieceLabel : field === "count" ? TextRules.PieceCount : TextRules.PieceSize
                    onEdited: (row, field) => pieceRow.pieces.edit(row, field)
                    // Enter commits the field itself, with the row that it may add.
                    onCommitted: (row, field) => {
                        if (cell.input.activeFocus)
                            pieceRow.advance(row, field);
                        else
                            pieceRow.pieces.commit(row, field);
                        if (cell.numeric)
                            cell.input.setValue(row.texts[field]);
                    }
        
                    Binding {
                        target: cell
                        property: "ink"
                        value: cell.marked ? Theme.alarm : Theme.inputInk
                    }
                }
            }
        }
    }

    Component {
        id: materialCell

        MaterialCell {
            row: pieceRow.row
            rowIndex: pieceRow.position
            productNames: pieceRow.pieces.productNames
            onRequestProductSelection: row => pieceRow.requestProductSelection(row)
        }
    }

    Component {
        id: rotationCell

        RotationCell {
            row: pieceRow.row
            rowIndex: pieceRow.position
            onPieceRotationChanged: row => pieceRow.pieces.rotationChanged(row)
        }
    }

    Component {
        id: edgeBandCell

        EdgeBandCell {
            row: pieceRow.row
            rowIndex: pieceRow.position
            gridMoving: pieceRow.moving
            onRequestEdgeBandEdit: row => pieceRow.requestEdgeBandEdit(row)
        }
    }

    Component {
        id: actionCell

        RowActionCell {
            row: pieceRow.row
            rowIndex: pieceRow.position
            hasEnable: pieceRow.pieces.showRowEnabled
            onActiveItem: row => pieceRow.activeItem(row)
            onDeleteItem: row => pieceRow.deleteItem(row)
        }
    }
}
