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
        height: sheetCanvas.height > 0 ? sheetCanvas.height + 18 : 0

        LayoutCanvas {
            id: sheetCanvas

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
        width: Math.max(1, sheetCanvas.width)
        rows: layout.viewer.revision >= 0 ? layout.viewer.pageReport() : []
        visible: rows.length > 0
    }

    Item { width: 1; height: 16 }

    UsedPiecesPanel {
        x: 10
        width: Math.max(1, sheetCanvas.width)
        pieces: layout.viewer.revision >= 0 ? layout.viewer.usedPieces() : ({})
        colorMode: layout.viewer.colorMode
        visible: sheetCanvas.height > 0
    }

    Item { width: 1; height: 16 }

    InventoryButton {
        x: 10
        width: Math.max(1, sheetCanvas.width)
        visible: layout.viewer.booking.inventoryHeld && sheetCanvas.height > 0
        registered: layout.viewer.booking.inventoryRegistered
        onClicked: layout.bookClicked()
    }

    Item { width: 1; height: layout.viewer.booking.inventoryHeld ? 12 : 0 }

    SimulationCard {
        x: 10
        width: Math.max(1, sheetCanvas.width)
        visible: sheetCanvas.height > 0
        canvas: sheetCanvas
    }
}
