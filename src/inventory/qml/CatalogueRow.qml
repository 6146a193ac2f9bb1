import QtQuick
import Tavrin.Ui

// One standard material of the catalogue grid; its cells write the row, and each commit is stored.
Row {
    id: line

    required property var modelData
    required property int index
    property bool profiles: false
    property real pageWidth: 360

    signal committed(var row)
    signal rotationChanged(var row, bool rotate)

    objectName: "catalogueRow"
    height: 54

    CatalogueCell {
        width: line.pageWidth * (line.profiles ? 0.48 : 0.34)
        height: line.height
        row: line.modelData
        rowIndex: line.index
        field: "label"
        kind: TextRules.CatalogueName
        onCommitted: row => line.committed(row)
    }

    CatalogueCell {
        width: line.pageWidth * (line.profiles ? 0.26 : 0.15)
        height: line.height
        row: line.modelData
        rowIndex: line.index
        field: "width"
        maxChars: 5
        onCommitted: row => line.committed(row)
    }

    CatalogueCell {
        visible: !line.profiles
        width: visible ? line.pageWidth * 0.15 : 0
        height: line.height
        row: line.modelData
        rowIndex: line.index
        field: "height"
        maxChars: 5
        onCommitted: row => line.committed(row)
    }

    CatalogueCell {
        width: line.pageWidth * (line.profiles ? 0.26 : 0.20)
        height: line.height
        row: line.modelData
        rowIndex: line.index
        field: "price"
        kind: TextRules.CataloguePrice
        maxChars: 7
        onCommitted: row => line.committed(row)
    }

    CheckOnlyCell {
        visible: !line.profiles
        width: visible ? line.pageWidth * 0.16 : 0
        height: line.height
        row: line.modelData
        rowIndex: line.index
        onRotationChanged: (row, rotate) => line.rotationChanged(row, rotate)
    }
}
