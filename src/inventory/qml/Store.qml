pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tavrin.Inventory
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Ui

// The stock on hand, sheets or profiles, edited in a grid; every change is stored at once.
Rectangle {
    id: screen

    readonly property bool compact: width < 430
    readonly property bool profiles: listing.mode === 2
    readonly property var widths: ({ width: 54, height: 54, count: 48, label: 88, priority: 48,
                                       trimTop: 48, trimBottom: 48, trimLeft: 48, trimRight: 48 })
    readonly property real inputsWidth: {
        let sum = 58;
        for (const field of listing.fields)
            sum += widths[field];
        return sum;
    }
    readonly property real materialWidth: Math.max(132, width - inputsWidth)
    // The soft keyboard on the screen, empty while there is none.
    readonly property rect keyboard: SheetMotion.keyboardOnStage(Platform.keyboardRect, Qt.rect(0, 0, width, height),
                                                                 width, height)
    property alias listing: listing

    signal dispatched(string name)

    // Closes an open sheet first.
    function back() {
        for (const sheet of [hintSheet, quickSheet, materialSheet]) {
            if (sheet.visible) {
                sheet.dismiss();
                return;
            }
        }
        leave(listing.backEvent());
    }

    // The next screen reads the stock as it is built, and the drawer's sheets may read it: what is typed is stored
    // first.
    function leave(event) {
        listing.commitPending();
        dispatched(event);
    }

    function focusInput(position, field) {
        grid.positionViewAtIndex(position, ListView.Contain);
        const line = grid.itemAtIndex(position) as StockRow;
        if (line)
            line.focusField(field);
    }

    objectName: "storeScreen"
    color: Theme.page
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: listing.load()
    // Whatever takes the screen away ends the edit under way as the focus leaving would.
    Component.onDestruction: listing.commitPending()

    StockListing {
        id: listing

        onMessage: text => {
            toast.text = text;
            toast.showToast(2);
        }
    }

    ScreenHeader {
        id: header

        width: parent.width
        topInset: Platform.safeAreaTop
        onMenuClicked: screen.leave("showMenu")
        onBackClicked: screen.back()
    }

    Item {
        id: heading

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        anchors.topMargin: 8
        height: 48

        Column {
            anchors.left: parent.left
            anchors.right: tools.left

            PlainText {
                objectName: "storeTitle"
                width: parent.width
                text: I18n.t("store.title")
                font.family: I18n.boldFont
                font.pixelSize: 18
                color: Theme.heading
            }

            DimensionUnitLabel {
                width: parent.width
                unit: listing.unit
                pageWidth: screen.width
            }
        }

        Row {
            id: tools

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            HeaderButton {
                objectName: "storeQuickSettingsButton"
                width: screen.compact ? 34 : 42
                height: width
                iconName: "settings"
                iconSize: 20
                onClicked: {
                    if (!grid.moving && !scroller.moving)
                        quickSheet.show();
                }
            }

            HeaderButton {
                objectName: "storeHintButton"
                width: screen.compact ? 34 : 42
                height: width
                iconName: "info"
                iconSize: 20
                onClicked: {
                    if (!grid.moving && !scroller.moving)
                        hintSheet.show();
                }
            }

            T.AbstractButton {
                id: arrange

                objectName: "inventoryArrangeButton"
                anchors.verticalCenter: parent.verticalCenter
                width: implicitContentWidth + 24
                height: 34
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: ButtonKeys.press(arrange)
                Keys.onEnterPressed: ButtonKeys.press(arrange)
                FocusRing {}
                onClicked: {
                    forceActiveFocus();
                    listing.arrange();
                }

                background: Panel {
                    radius: 10
                    color: arrange.down ? Theme.secondaryPressed : Theme.white
                    borderWidth: 1
                    borderColor: Theme.primary
                }

                contentItem: PlainText {
                    text: I18n.t("store.arrange")
                    font.family: I18n.boldFont2
                    font.pixelSize: 12
                    color: Theme.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    ModeSelector {
        id: modes

        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        mode: listing.mode
        sheetsName: "storeSheetsTab"
        profilesName: "storeProfilesTab"
        onPicked: mode => listing.mode = mode
    }

    MaterialPicker {
        id: picker

        anchors.top: modes.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        model: listing.materials
        onModelChanged: currentIndex = 0
        onActivated: listing.materialId = currentValue
    }

    SortChips {
        id: chips

        anchors.top: picker.bottom
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        selected: listing.activeSort
        chips: [
            { name: "all", label: I18n.t(screen.profiles ? "store.filter.allBranches" : "store.filter.allSheets") },
            { name: "maxCount", label: I18n.t("store.filter.maxCount") },
            { name: "maxMetric", label: I18n.t(screen.profiles ? "store.filter.maxLength" : "store.filter.maxArea") },
            { name: "minCount", label: I18n.t("store.filter.minCount") },
            { name: "minMetric", label: I18n.t(screen.profiles ? "store.filter.minLength" : "store.filter.minArea") }
        ]
        onPicked: name => listing.activeSort = name
    }

    Flickable {
        id: scroller

        objectName: "inventoryScroller"
        anchors.top: chips.bottom
        anchors.topMargin: 2
        anchors.bottom: footer.top
        anchors.bottomMargin: 3
        anchors.left: parent.left
        anchors.right: parent.right
        contentWidth: Math.max(width, table.width)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // The material column stands at the right end in right-to-left layouts.
        onContentWidthChanged: contentX = I18n.isRTL ? Math.max(0, contentWidth - width) : 0

        Rectangle {
            anchors.fill: parent
            color: Theme.white
        }

        Column {
            id: table

            x: I18n.isRTL ? Math.max(0, scroller.width - width) : 0
            width: screen.materialWidth + screen.inputsWidth
            height: scroller.height

            Row {
                id: headerRow

                LayoutMirroring.enabled: I18n.isRTL

                GridHeaderCell {
                    width: screen.materialWidth
                    headerHeight: 40
                    text: I18n.t(screen.profiles ? "store.column.branchName" : "store.column.name")
                }

                Repeater {
                    model: listing.fields

                    GridHeaderCell {
                        required property string modelData

                        width: screen.widths[modelData]
                        headerHeight: 40
                        text: I18n.t(modelData === "label" ? "newProject.column.label"
                                                           : "store.column." + modelData)
                    }
                }

                GridHeaderCell {
                    width: 58
                    headerHeight: 40
                    text: I18n.t(screen.profiles ? "store.column.deleteBranch" : "store.column.deleteSheet")
                }
            }

            ListView {
                id: grid

                objectName: "inventoryGrid"
                width: table.width
                height: table.height - headerRow.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: listing.rows
                // A row that scrolls out hands its delegate to the one that comes in, as after a delete: making a
                // row's cells anew takes most of a frame.
                reuseItems: true

                delegate: StockRow {
                    fields: listing.fields
                    materialWidth: screen.materialWidth
                    productNames: listing.productNames
                    widths: screen.widths
                    accessory: nextBar
                    onEdited: (cell, row, field, text) => {
                        const restored = listing.edit(row, field, text);
                        if (restored !== undefined)
                            cell.input.setValue(restored);
                    }
                    onCommitted: (cell, row, field) => {
                        const enter = cell.input.activeFocus;
                        const next = listing.commit(row, field, enter);
                        if (cell.numeric)
                            cell.input.setValue(row.texts[field]);
                        if (next.field !== undefined)
                            Qt.callLater(screen.focusInput, next.position, next.field);
                    }
                    onMaterialRequested: row => materialSheet.openFor(row, listing.materialChoices())
                    onDeleteRequested: row => listing.deleteRow(row)
                }
            }
        }
    }

    StockFooter {
        id: footer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Platform.safeAreaBottom
        LayoutMirroring.enabled: false
        profiles: screen.profiles
        rows: listing.rowCount
        pieces: listing.piecesText
        metric: listing.metricText
        onAddRow: {
            const position = listing.addRow();
            if (position >= 0)
                addedFocus.start();
        }
        onReport: screen.leave("warehouseReportPage")
    }

    Timer {
        id: addedFocus

        interval: 50
        onTriggered: screen.focusInput(listing.rowCount - 1, "width")
    }

    // Where a sheet had nothing to give the focus back to, the screen takes it.
    StockHintSheet {
        id: hintSheet

        onClosed: if (screen.Window.activeFocusItem === screen.Window.contentItem) screen.forceActiveFocus()
    }

    StockQuickSettingsSheet {
        id: quickSheet

        showTrims: listing.showTrimColumns
        showLabel: listing.showLabelColumn
        onTrimsToggled: on => listing.showTrimColumns = on
        onLabelToggled: on => listing.showLabelColumn = on
        onClosed: if (screen.Window.activeFocusItem === screen.Window.contentItem) screen.forceActiveFocus()
    }

    MaterialSheet {
        id: materialSheet

        onChosen: (row, productId) => {
            listing.chooseMaterial(row, productId);
            grid.positionViewAtIndex(Math.max(0, listing.rows.indexOf(row)), ListView.Contain);
        }
        // The sheet gives the control that had the focus back to it, so typing goes on in that row.
        onClosed: if (screen.Window.activeFocusItem === screen.Window.contentItem) screen.forceActiveFocus()
    }

    // The iPhone's decimal keypad has no return key; this one bar's button moves on to the next field.
    KeyboardAccessory {
        id: nextBar

        scope: screen
    }

    Toast {
        id: toast

        // Above the footer, or above the soft keyboard while it is up.
        bottomMargin: screen.keyboard.height > 0 ? screen.height - screen.keyboard.y + 12
                                                 : 82 + Platform.safeAreaBottom + 10
        wrapWidth: Math.max(180, screen.width - 24)
    }
}
