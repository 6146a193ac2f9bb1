pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// The inventory's footer: the add-row and report buttons and the listing's rows, pieces and area or length.
Rectangle {
    id: footer

    property bool profiles: false
    property int rows: 0
    property string pieces: "0"
    property string metric: "0"
    readonly property real buttonWidth: width < 430 ? 110 : 118
    readonly property var places: GridSummaryLayout.calculate(width, buttonWidth, I18n.isRTL)

    signal addRow
    signal report

    objectName: "stockFooter"
    height: 82
    color: Theme.white

    Rectangle {
        width: parent.width
        height: 1
        color: "#E3E7EE"
    }

    Column {
        x: footer.places.buttonX
        y: 8
        width: footer.buttonWidth
        spacing: 6

        Repeater {
            model: [{ name: "storeAddRowButton", key: "store.addRow", icon: "plus" },
                { name: "storeReportButton", key: "store.report", icon: "report" }]

            T.AbstractButton {
                id: button

                required property var modelData
                required property int index

                objectName: modelData.name
                width: footer.buttonWidth
                height: 30
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: ButtonKeys.press(button)
                Keys.onEnterPressed: ButtonKeys.press(button)
                FocusRing {}
                onClicked: index === 0 ? footer.addRow() : footer.report()

                background: Panel {
                    radius: 10
                    color: button.down ? Theme.primaryPressed : Theme.primary
                }

                contentItem: Row {
                    LayoutMirroring.enabled: I18n.isRTL
                    spacing: 4
                    leftPadding: Math.max(0, (button.width - implicitWidth) / 2)

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        name: button.modelData.icon
                        color: Theme.white
                    }

                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.t(button.modelData.key)
                        font.family: I18n.boldFont2
                        font.pixelSize: 12
                        color: Theme.white
                    }
                }
            }
        }
    }

    Repeater {
        model: [
            { name: "rows", value: String(footer.rows), unit: "", caption: "store.summary.caption.rows",
                picture: "inventory-rows", x: footer.places.rowsX, w: footer.places.rowsWidth },
            { name: "pieces", value: footer.pieces, unit: "store.summary.unit.pieces", caption: "store.summary.caption.cuts",
                picture: footer.profiles ? "inventory-profile" : "inventory-cut", x: footer.places.countX, w: footer.places.countWidth },
            { name: "metric", value: footer.metric,
                unit: footer.profiles ? "store.summary.unit.length" : "store.summary.unit.area",
                caption: footer.profiles ? "store.summary.caption.length" : "store.summary.caption.area",
                picture: footer.profiles ? "inventory-length" : "inventory-area", x: footer.places.metricX, w: footer.places.metricWidth }
        ]

        Item {
            id: block

            required property var modelData

            objectName: "footer_" + modelData.name
            x: modelData.x
            y: 18
            width: modelData.w
            height: 46
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true

            Image {
                id: picture

                anchors.left: parent.left
                y: 4
                width: 20 * footer.places.scale
                height: width
                sourceSize.width: 40
                sourceSize.height: 40
                source: "qrc:/pictures/" + block.modelData.picture + ".svg"
            }

            Column {
                anchors.left: picture.right
                anchors.leftMargin: 4
                anchors.right: parent.right

                PlainText {
                    objectName: "footerValue_" + block.modelData.name
                    width: parent.width
                    text: I18n.digits(block.modelData.value) + (block.modelData.unit ? " " + I18n.t(block.modelData.unit) : "")
                    font.family: I18n.boldFont2
                    font.pixelSize: Math.max(8, 11 * footer.places.scale)
                    color: Theme.heading
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }

                PlainText {
                    width: parent.width
                    text: I18n.t(block.modelData.caption)
                    font.family: I18n.regularFont2
                    font.pixelSize: Math.max(8, 10 * footer.places.scale)
                    color: Theme.muted
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
            }
        }
    }

    Repeater {
        model: [footer.places.firstDivider, footer.places.secondDivider]

        Rectangle {
            required property real modelData

            x: Math.round(modelData)
            y: 20
            width: 1
            height: 42
            color: "#E3E7EE"
        }
    }
}
