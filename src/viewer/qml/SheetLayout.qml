import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// The selected sheet, its report, the pieces cut from it and the booking button.
Column {
    id: layout

    property ResultViewer viewer
    property real zoom: 1

    signal bookClicked

    objectName: "sheetLayout"
    spacing: 0

    Item {
        width: layout.width
        height: canvas.height > 0 ? canvas.height + 18 : 0

        LayoutCanvas {
            id: canvas

            objectName: "sheetCanvas"
            x: 10
            y: 10
            // Sheets read as drawn in every locale.
            LayoutMirroring.enabled: false
            drawing: layout.viewer.revision >= 0 ? layout.viewer.sheetDrawing(layout.width) : null
            width: drawingWidth
            height: drawingHeight
            zoom: layout.zoom
            regularFamily: "Verdana"
            boldFamily: "Verdana"
        }
    }

    ReportPanel {
        objectName: "pageReport"
        x: 10
        width: Math.max(1, canvas.width)
        rows: layout.viewer.revision >= 0 ? layout.viewer.pageReport() : []
        visible: rows.length > 0
    }

    Item { width: 1; height: 16 }

    UsedPiecesPanel {
        x: 10
        width: Math.max(1, canvas.width)
        pieces: layout.viewer.revision >= 0 ? layout.viewer.usedPieces() : []
        visible: pieces.length > 0
    }

    Item { width: 1; height: 16 }

    InventoryButton {
        x: 10
        width: Math.max(1, canvas.width)
        visible: layout.viewer.inventoryHeld && canvas.height > 0
        registered: layout.viewer.inventoryRegistered
        onClicked: layout.bookClicked()
    }
}
