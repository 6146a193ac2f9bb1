pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The invoice: column titles, one line per material, the grand total and the note.
Item {
    id: table

    property var invoice: null
    readonly property var columns: [0.24, 0.22, 0.18, 0.18, 0.18]
    readonly property var rows: invoice && invoice.rows ? invoice.rows : []
    readonly property real bodyHeight: 40 + 48 * rows.length + 40 + 38

    height: bodyHeight

    component Line: Row {
        id: line

        property var texts: []
        property var colors: []
        property bool strong: false
        property bool title: false
        property bool tinted: false
        property bool divider: false
        property real lineHeight: 48

        x: 12
        width: table.width - 24
        height: lineHeight

        Repeater {
            model: line.texts

            Rectangle {
                id: column

                required property var modelData
                required property int index

                width: line.width * table.columns[index]
                height: line.lineHeight
                color: line.tinted ? "#F8FAFC" : "transparent"

                PlainText {
                    anchors.fill: parent
                    anchors.leftMargin: 3
                    anchors.rightMargin: 3
                    text: column.modelData ?? ""
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: line.strong ? I18n.boldFont2 : I18n.regularFont2
                    font.pixelSize: line.title ? 10 : 11
                    // Titles shrink a step at a time down to 8 until they fit their column.
                    fontSizeMode: line.title ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: 8
                    wrapMode: column.index === 0 && !line.title ? Text.Wrap : Text.NoWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: line.colors[column.index] || Theme.heading
                }

                Rectangle {
                    visible: line.divider
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "#EEF2F6"
                }
            }
        }
    }

    Column {
        width: table.width

        Line {
            strong: true
            title: true
            tinted: true
            lineHeight: 40
            colors: ["#475569", "#475569", "#475569", "#475569", "#475569"]
            texts: table.invoice ? [I18n.t("duzova.column.name"), table.invoice.netHeader, table.invoice.grossHeader,
                                    I18n.t("duzova.column.unitPrice"), I18n.t("duzova.column.totalPrice")] : []
        }

        Repeater {
            model: table.rows

            Line {
                required property var modelData

                objectName: "invoiceRow"
                divider: true
                texts: [modelData.name, modelData.net, modelData.gross, modelData.unitPrice, modelData.price]
            }
        }

        Line {
            objectName: "invoiceTotals"
            strong: true
            tinted: true
            lineHeight: 40
            colors: [Theme.heading, "#145DFF", "#0092B8", Theme.muted, "#009966"]
            texts: table.invoice ? [I18n.t("duzova.invoiceTotal"), table.invoice.netTotal, table.invoice.grossTotal, "—",
                                    table.invoice.total] : []
        }

        PlainText {
            x: 12
            width: table.width - 24
            height: 38
            verticalAlignment: Text.AlignVCenter
            text: I18n.t("duzova.invoiceNote")
            font.pixelSize: 10
            color: Theme.muted
            wrapMode: Text.Wrap
        }
    }
}
