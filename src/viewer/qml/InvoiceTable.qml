pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The invoice: one line per material, its two area (or length) totals and the grand total.
Column {
    id: table

    property var invoice: null
    readonly property var columns: [0.3, 0.17, 0.17, 0.16, 0.2]

    spacing: 4

    component Line: Row {
        id: line

        property var texts: []
        property bool strong: false

        width: table.width

        Repeater {
            model: line.texts

            PlainText {
                required property var modelData
                required property int index

                width: table.width * table.columns[index]
                text: modelData
                font.family: line.strong ? I18n.boldFont2 : I18n.regularFont2
                font.pixelSize: 11
                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignHCenter
                elide: Text.ElideRight
            }
        }
    }

    Line {
        strong: true
        texts: table.invoice && table.invoice.rows ? [I18n.t("duzova.column.name"), table.invoice.netHeader, table.invoice.grossHeader,
                                I18n.t("duzova.column.unitPrice"), I18n.t("duzova.column.totalPrice")] : []
    }

    Repeater {
        model: table.invoice && table.invoice.rows ? table.invoice.rows : []

        Line {
            required property var modelData

            objectName: "invoiceRow"
            texts: [modelData.name, modelData.net, modelData.gross, modelData.unitPrice, modelData.price]
        }
    }

    Line {
        objectName: "invoiceTotals"
        strong: true
        texts: table.invoice && table.invoice.rows ? [I18n.t("duzova.invoiceTotal"), table.invoice.netTotal, table.invoice.grossTotal, "",
                                table.invoice.total] : []
    }

    PlainText {
        width: table.width
        text: I18n.t("duzova.invoiceNote")
        font.pixelSize: 10
        color: Theme.muted
        wrapMode: Text.Wrap
    }
}
