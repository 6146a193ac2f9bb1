pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Ui

// One stock row of the inventory grid: its material, its shown inputs and its delete action.
Row {
    id: line

    required property var row
    required property int position
    property var fields: []
    property real materialWidth: 132
    property var productNames: ({})
    // Field to column width.
    property var widths: ({})
    // Watches the numeric inputs, whose Next button presses Enter on the decimal keypad.
    property KeyboardAccessory accessory: null

    signal edited(var cell, var row, string field, string text)
    signal committed(var cell, var row, string field)
    signal materialRequested(var row)
    signal deleteRequested(var row)

    function focusField(field) {
        for (let i = 0; i < cells.count; ++i) {
            const cell = cells.itemAt(i);
            if (cell && cell.field === field) {
                cell.input.forceActiveFocus();
                return;
            }
        }
    }

    objectName: "stockRow"
    height: Theme.gridRowHeight

    MaterialCell {
        width: line.materialWidth
        height: line.height
        row: line.row
        rowIndex: line.position
        productNames: line.productNames
        onRequestProductSelection: row => line.materialRequested(row)
    }

    Repeater {
        id: cells

        model: line.fields

        GridCell {
            id: cell

            required property string modelData

            width: line.widths[modelData] || 48
            height: line.height
            row: line.row
            rowIndex: line.position
            field: modelData
            followsEnable: false
            accept: modelData === "label" ? TextRules.Label : modelData === "count" ? TextRules.Digits : TextRules.Decimal
            limit: modelData === "label" ? 8 : modelData === "width" || modelData === "height" ? 5 : 4
            Component.onCompleted: if (numeric && line.accessory) line.accessory.watch(input)
            onEdited: (row, field, text) => line.edited(cell, row, field, text)
            onCommitted: (row, field) => line.committed(cell, row, field)
        }
    }

    RowActionCell {
        width: 58
        height: line.height
        row: line.row
        rowIndex: line.position
        onDeleteItem: row => line.deleteRequested(row)
    }
}
