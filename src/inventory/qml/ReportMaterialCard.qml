pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// One material of the report: its share, its area or length, its count and sizes, its price and its value.
Panel {
    id: card

    property var item: ({})
    property bool profiles: false

    objectName: "reportCard"
    implicitHeight: 150
    radius: 16
    color: Theme.white
    borderWidth: 1
    borderColor: "#E3E7EE"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: dot

        anchors.left: parent.left
        anchors.leftMargin: 14
        y: 20
        width: 10
        height: 10
        radius: 5
        color: card.item.color || "#8492A6"
    }

    PlainText {
        objectName: "reportCardName"
        anchors.left: dot.right
        anchors.leftMargin: 8
        anchors.right: badge.left
        anchors.rightMargin: 8
        anchors.verticalCenter: dot.verticalCenter
        text: card.item.name || ""
        font.family: I18n.boldFont2
        font.pixelSize: 14
        color: Theme.heading
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        id: badge

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: dot.verticalCenter
        width: badgeText.implicitWidth + 16
        height: 24
        radius: 12
        color: card.item.badgeColor || "#EEF2F8"

        PlainText {
            id: badgeText

            anchors.centerIn: parent
            text: (card.item.percent || "") + " " + I18n.t("warehouseReport.share")
            font.family: I18n.boldFont2
            font.pixelSize: 11
            color: card.item.color || Theme.heading
        }
    }

    Row {
        id: pairs

        x: 14
        y: 44
        width: card.width - 28

        Repeater {
            model: [
                { caption: card.profiles ? "warehouseReport.cardLength" : "warehouseReport.cardArea",
                    value: (card.item.metric || "") + " " + I18n.t(card.profiles ? "warehouseReport.meter" : "warehouseReport.squareMeter") },
                { caption: card.profiles ? "warehouseReport.cardBranchCount" : "warehouseReport.cardSheetCount",
                    value: (card.item.count || "") + " " + I18n.t(card.profiles ? "warehouseReport.branchUnit" : "warehouseReport.sheetUnit")
                        + " (" + I18n.format("warehouseReport.standardSizes", { value: card.item.sizeCount || "" }) + ")" }
            ]

            Column {
                required property var modelData

                width: pairs.width / 2
                spacing: 2

                PlainText {
                    width: parent.width
                    text: I18n.t(parent.modelData.caption)
                    font.family: I18n.regularFont2
                    font.pixelSize: 11
                    color: Theme.muted
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }

                PlainText {
                    width: parent.width
                    text: parent.modelData.value
                    font.family: I18n.boldFont2
                    font.pixelSize: 13
                    color: Theme.heading
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
            }
        }
    }

    Rectangle {
        x: 14
        y: 90
        width: card.width - 28
        height: 1
        color: "#EEF1F5"
    }

    Column {
        x: 14
        y: 100
        width: card.width - 28
        spacing: 4

        Repeater {
            model: [
                { caption: card.profiles ? "warehouseReport.unitPriceLength" : "warehouseReport.unitPriceArea",
                    value: card.item.unitPrice || "" },
                { caption: "warehouseReport.inventoryValue", value: card.item.value || "" }
            ]

            Item {
                required property var modelData

                width: card.width - 28
                height: 20

                PlainText {
                    anchors.left: parent.left
                    text: I18n.t(parent.modelData.caption)
                    font.family: I18n.regularFont2
                    font.pixelSize: 12
                    color: Theme.muted
                }

                PlainText {
                    anchors.right: parent.right
                    text: parent.modelData.value + " " + I18n.t("main.currency.toman")
                    font.family: I18n.boldFont2
                    font.pixelSize: 12
                    color: Theme.heading
                }
            }
        }
    }
}
