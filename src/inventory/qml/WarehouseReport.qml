pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Inventory
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Ui

// The inventory report: the value of the stock at catalogue prices, by material, for sheets or for profiles.
Rectangle {
    id: screen

    readonly property real contentWidth: Math.max(280, width - 20)
    readonly property bool profiles: report.mode === 2
    property alias report: report

    signal dispatched(string name)

    function back() {
        dispatched("storePage");
    }

    objectName: "warehouseReportScreen"
    color: Theme.page
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    InventoryReport {
        id: report
    }

    ScreenHeader {
        id: header

        width: parent.width
        topInset: Platform.safeAreaTop
        onMenuClicked: screen.dispatched("showMenu")
        onBackClicked: screen.back()
    }

    Flickable {
        id: page

        objectName: "reportScroller"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Platform.safeAreaBottom
        width: parent.width
        contentWidth: width
        contentHeight: column.height + 24
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column

            x: (page.width - width) / 2
            width: screen.contentWidth
            topPadding: 12
            spacing: 12

            Column {
                width: parent.width

                PlainText {
                    width: parent.width
                    text: I18n.t("warehouseReport.title")
                    font.family: I18n.boldFont
                    font.pixelSize: 20
                    color: Theme.heading
                    horizontalAlignment: Text.AlignLeft
                }

                PlainText {
                    width: parent.width
                    text: I18n.t("warehouseReport.subtitle")
                    font.family: I18n.regularFont2
                    font.pixelSize: 12
                    color: Theme.muted
                    horizontalAlignment: Text.AlignLeft
                }
            }

            ReportValueCard {
                objectName: "overallValueCard"
                width: parent.width
                strong: true
                caption: I18n.t("warehouseReport.totalInventoryValue")
                amount: report.overallValue
                picture: "qrc:/pictures/inventory-house.svg"
            }

            ModeSelector {
                width: parent.width
                mode: report.mode
                sheetsName: "reportSheetsTab"
                profilesName: "reportProfilesTab"
                onPicked: mode => {
                    search.text = "";
                    report.mode = mode;
                }
            }

            ReportValueCard {
                objectName: "modeValueCard"
                width: parent.width
                caption: I18n.t(screen.profiles ? "warehouseReport.branchInventoryValue" : "warehouseReport.sheetInventoryValue")
                amount: report.modeValue
                picture: "qrc:/pictures/inventory-coin.svg"
            }

            Row {
                width: parent.width
                spacing: 10

                ReportStatCard {
                    objectName: "countCard"
                    width: (parent.width - 10) / 2
                    caption: I18n.t(screen.profiles ? "warehouseReport.totalBranches" : "warehouseReport.totalSheets")
                    value: report.totalCount
                    unit: I18n.t(screen.profiles ? "warehouseReport.branchUnit" : "warehouseReport.sheetUnit")
                    picture: screen.profiles ? "qrc:/pictures/inventory-profile.svg" : "qrc:/pictures/inventory-sheet.svg"
                }

                ReportStatCard {
                    objectName: "metricCard"
                    width: (parent.width - 10) / 2
                    caption: I18n.t(screen.profiles ? "warehouseReport.totalLength" : "warehouseReport.totalArea")
                    value: report.totalMetric
                    unit: I18n.t(screen.profiles ? "warehouseReport.meter" : "warehouseReport.squareMeter")
                    picture: screen.profiles ? "qrc:/pictures/inventory-length.svg" : "qrc:/pictures/inventory-area.svg"
                }
            }

            Panel {
                objectName: "chartCard"
                width: parent.width
                height: donut.height + 48 + legend.height + 12
                radius: 18
                color: Theme.white
                borderWidth: 1
                borderColor: "#E3E7EE"

                DonutChart {
                    id: donut

                    x: (parent.width - width) / 2
                    y: 24
                    radius: Math.min(132, 0.285 * screen.contentWidth)
                    slices: report.slices
                    metric: report.totalMetric
                    metricUnit: I18n.t(screen.profiles ? "warehouseReport.meter" : "warehouseReport.squareMeter")
                    centreSizes: report.centreSizes(metric, metricUnit, centreRoom)
                    countLine: I18n.format("warehouseReport.chartCount", {
                        value: report.totalCount,
                        unit: I18n.t(screen.profiles ? "warehouseReport.branchUnit" : "warehouseReport.sheetUnit")
                    })
                }

                Column {
                    id: legend

                    x: 16
                    y: donut.y + donut.height + 24
                    width: parent.width - 32

                    Repeater {
                        model: report.slices

                        LegendRow {
                            required property var modelData

                            width: legend.width
                            dot: modelData.color
                            name: modelData.name
                            percent: modelData.percent
                        }
                    }

                    LegendRow {
                        visible: report.slices.length === 0
                        width: legend.width
                        dot: "#E6EAF0"
                        name: I18n.t("warehouseReport.empty")
                    }
                }
            }

            Column {
                width: parent.width

                PlainText {
                    width: parent.width
                    text: I18n.t("warehouseReport.detailsTitle")
                    font.family: I18n.boldFont
                    font.pixelSize: 16
                    color: Theme.heading
                    horizontalAlignment: Text.AlignLeft
                }

                PlainText {
                    objectName: "detailsSubtitle"
                    width: parent.width
                    text: I18n.format("warehouseReport.detailsSubtitle", { value: I18n.digits(String(report.itemCount)) })
                    font.family: I18n.regularFont2
                    font.pixelSize: 12
                    color: Theme.muted
                    horizontalAlignment: Text.AlignLeft
                }
            }

            AlignedTextInput {
                id: search

                objectName: "reportSearch"
                width: parent.width
                iconName: "search"
                placeholderText: I18n.t("warehouseReport.search")
                // Mirrored to the right in right-to-left layouts, where its prompt stands.
                horizontalAlignment: TextInput.AlignLeft
                onTextChanged: report.search = text
            }

            SortChips {
                width: parent.width
                selected: report.sortMode
                selectedColor: "#52647E"
                chips: [
                    { name: "share", label: I18n.t("warehouseReport.sortShare") },
                    { name: "metric", label: I18n.t(screen.profiles ? "warehouseReport.sortLength" : "warehouseReport.sortArea") },
                    { name: "maxCount", label: I18n.t("warehouseReport.sortMaxCount") },
                    { name: "minCount", label: I18n.t("warehouseReport.sortMinCount") }
                ]
                onPicked: name => report.sortMode = name
            }

            Repeater {
                model: report.cards

                ReportMaterialCard {
                    required property var modelData

                    width: column.width
                    item: modelData
                    profiles: screen.profiles
                }
            }

            Panel {
                objectName: "reportNoResults"
                visible: report.cards.length === 0
                width: parent.width
                height: 64
                radius: 16
                color: Theme.white

                PlainText {
                    anchors.centerIn: parent
                    text: I18n.t("warehouseReport.noResults")
                    font.family: I18n.regularFont2
                    font.pixelSize: 13
                    color: Theme.muted
                }
            }
        }
    }
}
