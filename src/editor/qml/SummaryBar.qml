import QtQuick
import Tavrin.Ui
import Tavrin.Editor
import Tavrin.Localization

// Rows, pieces and the total area or length under the grid, with the add-row button at the end.
Rectangle {
    id: bar

    required property ProjectSummary summary
    property bool bars: false
    readonly property real buttonWidth: width < 430 ? 110 : 118
    readonly property var layout: GridSummaryLayout.calculate(width, buttonWidth, I18n.isRTL)

    signal addRow

    objectName: "summaryBar"
    height: 82
    color: Theme.white
    LayoutMirroring.enabled: false

    SummaryBlock {
        objectName: "summaryRows"
        x: bar.layout.rowsX
        width: bar.layout.rowsWidth
        iconName: "report"
        value: bar.summary.rows
        caption: I18n.t("store.summary.caption.rows")
        contentScale: bar.layout.scale
        squeezed: bar.layout.squeezed
    }

    SummaryBlock {
        objectName: "summaryPieces"
        x: bar.layout.countX
        width: bar.layout.countWidth
        iconName: bar.bars ? "bars" : "sheets"
        value: bar.summary.pieces
        unit: I18n.t("store.summary.unit.pieces")
        caption: I18n.t("store.summary.caption.cuts")
        contentScale: bar.layout.scale
        squeezed: bar.layout.squeezed
    }

    SummaryBlock {
        objectName: "summaryTotal"
        x: bar.layout.metricX
        width: bar.layout.metricWidth
        iconName: bar.bars ? "length" : "area"
        value: bar.summary.total
        unit: I18n.t(bar.bars ? "store.summary.unit.length" : "store.summary.unit.area")
        caption: I18n.t(bar.bars ? "store.summary.caption.length" : "store.summary.caption.area")
        contentScale: bar.layout.scale
        squeezed: bar.layout.squeezed
    }

    Repeater {
        model: [bar.layout.firstDivider, bar.layout.secondDivider]

        Rectangle {
            required property real modelData
            x: Math.round(modelData)
            y: 20
            width: 1
            height: 38
            opacity: 0.72
            color: Theme.tintedRow
            border.color: "#DCE3EE"
        }
    }

    FilledButton {
        objectName: "addRowButton"
        x: bar.layout.buttonX
        y: 19
        width: bar.buttonWidth
        height: 44
        iconName: "plus"
        text: I18n.t("store.addRow")
        onClicked: {
            forceActiveFocus();
            bar.addRow();
        }
    }
}
