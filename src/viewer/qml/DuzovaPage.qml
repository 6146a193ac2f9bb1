pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Report

// The result on show, drawn 500 ms after the screen opens: header, summary cards, tabs and the selected layout.
Rectangle {
    id: screen

    property bool drawn: false
    property bool entryScrollCancelled: false
    property bool entryScrollFinished: false
    property double entryScrollCompletedAt: 0
    // The guided tour's pending preview callback.
    property var tourPreviewComplete: null
    // None before the first drawing, and none for a result without a summary.
    readonly property Item optimizationTourStatisticsTarget: drawn && summaryBlock.visible ? statisticsCard : null
    readonly property Item optimizationTourInvoiceTarget: drawn && summaryBlock.visible ? invoiceCard : null
    property bool disposed: false
    readonly property alias viewer: resultViewer
    readonly property alias scroller: scroller
    readonly property alias pdfFileActions: pdfActions

    signal dispatched(string name)
    // Hooks of the PDF report's share and save actions.
    signal pdfShareRequested
    signal pdfSaveRequested

    function back() {
        if (inventorySheet.visible)
            inventorySheet.dismiss();
        else if (unplacedSheet.visible)
            unplacedSheet.dismiss();
        else if (settingsSheet.visible)
            settingsSheet.dismiss();
        else
            dispatched("newProject");
    }

    function showToast(text, seconds) {
        toast.text = text;
        toast.showToast(seconds);
    }

    function cancelEntryScroll() {
        entryScrollCancelled = true;
        entryScrollTimer.stop();
        entryScroll.stop();
    }

    function finishEntryScroll() {
        entryScrollFinished = true;
        entryScrollCompletedAt = Date.now();
        cancelEntryScroll();
        if (tourPreviewComplete)
            scheduleTourReturn();
    }

    // Hooks of the guided tour: it shows the result, then the two summary cards.
    function beginOptimizationTourResultPreview(onComplete) {
        cancelOptimizationTourResultPreview();
        if (disposed || !stage.onStage) {
            onComplete(false);
            return;
        }
        tourPreviewComplete = onComplete;
        if (entryScrollFinished)
            scheduleTourReturn();
        else if (entryScrollCancelled)
            completeTourPreview(true);
    }

    function cancelOptimizationTourResultPreview() {
        tourReturnTimer.stop();
        tourReturn.stop();
        tourPreviewComplete = null;
    }

    function scheduleTourReturn() {
        tourReturnTimer.interval = Math.max(0, 1000 - (Date.now() - entryScrollCompletedAt));
        tourReturnTimer.restart();
    }

    function startTourReturn() {
        if (!tourPreviewComplete)
            return;
        if (disposed || !stage.onStage) {
            completeTourPreview(false);
            return;
        }
        if (blocked()) {
            tourReturnTimer.interval = 200;
            tourReturnTimer.restart();
            return;
        }
        const distance = Math.abs(scroller.contentY);
        if (distance <= 1) {
            scroller.contentY = 0;
            completeTourPreview(true);
            return;
        }
        tourReturn.duration = 1000 * Math.max(0.7, Math.min(4, distance / 450));
        tourReturn.start();
    }

    function completeTourPreview(completed) {
        const callback = tourPreviewComplete;
        cancelOptimizationTourResultPreview();
        if (callback)
            callback(completed);
    }

    function prepareOptimizationTourStatistics() {
        cancelEntryScroll();
        invoiceCard.collapseNow();
        statisticsCard.collapseNow();
        keepOptimizationTourStatisticsVisible();
    }

    function prepareOptimizationTourInvoice() {
        cancelEntryScroll();
        statisticsCard.collapseNow();
        invoiceCard.collapseNow();
        keepOptimizationTourInvoiceVisible();
    }

    function showOptimizationTourStatistics() {
        if (optimizationTourStatisticsTarget && statisticsCard.collapsed)
            statisticsCard.toggle();
    }

    function showOptimizationTourInvoice() {
        if (optimizationTourInvoiceTarget && invoiceCard.collapsed)
            invoiceCard.toggle();
    }

    function keepOptimizationTourStatisticsVisible() {
        keepCardVisible(statisticsCard);
    }

    function keepOptimizationTourInvoiceVisible() {
        keepCardVisible(invoiceCard);
    }

    // Brings the card's top to 8 px below the scroller's top, unless a collapsed card is already in view.
    function keepCardVisible(card) {
        if (!drawn || !summaryBlock.visible)
            return;
        // Mapping takes the zoom into account, once.
        const top = card.mapToItem(scroller, 0, 0).y;
        const bottom = card.mapToItem(scroller, 0, card.height).y;
        if (!card.collapsed || top < 8 || bottom > scroller.height - 8) {
            const most = Math.max(0, scroller.contentHeight - scroller.height);
            scroller.contentY = Math.max(0, Math.min(most, scroller.contentY + top - 8));
        }
    }

    function blocked() {
        return stage.blocked();
    }

    // The review attempt: it waits for whatever is shown in front, and leaving the screen drops it.
    function tryReview() {
        if (disposed || !stage.onStage)
            return;
        if (reviewPrompt.tryShowOptimizationReview(stage.anythingInFront())) {
            reviewTimer.interval = 500;
            reviewTimer.restart();
        }
    }

    // Leaving the stage ends the automatic scroll, the review attempt and a waiting tour preview.
    function leaveStage() {
        reviewTimer.stop();
        afterDrawing.stop();
        cancelEntryScroll();
        completeTourPreview(false);
    }

    function startEntryScroll() {
        if (entryScrollCancelled || disposed || !stage.onStage)
            return;
        if (blocked()) {
            entryScrollTimer.interval = 200;
            entryScrollTimer.restart();
            return;
        }
        const distance = Math.max(0, scroller.contentHeight - scroller.height) - scroller.contentY;
        if (!isFinite(distance) || distance <= 1) {
            finishEntryScroll();
            return;
        }
        entryScroll.to = scroller.contentY + distance;
        entryScroll.duration = 1000 * Math.max(0.7, Math.min(4, distance / 450));
        entryScroll.start();
    }

    objectName: "duzovaPage"
    color: Theme.page
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: stage.screen = screen
    Component.onDestruction: {
        disposed = true;
        leaveStage();
    }

    ResultViewer {
        id: resultViewer
    }

    ReviewPrompt {
        id: reviewPrompt
    }

    ScreenStage {
        id: stage

        onOnStageChanged: {
            if (!onStage && screen.drawn)
                screen.leaveStage();
        }
    }

    // Every redraw stops the automatic scroll where it stands and lets a waiting tour preview go on.
    Connections {
        target: resultViewer

        function onChanged() {
            if (!screen.drawn)
                return;
            screen.cancelEntryScroll();
            if (screen.tourPreviewComplete)
                screen.completeTourPreview(true);
        }
    }

    Timer {
        id: firstDrawing

        interval: 500
        running: true
        onTriggered: {
            if (screen.disposed || !stage.onStage)
                return;
            resultViewer.load();
            screen.drawn = true;
            afterDrawing.start();
        }
    }

    // 600 ms after the drawing: the review attempt first, then the automatic scroll.
    Timer {
        id: afterDrawing

        interval: 600
        onTriggered: {
            screen.tryReview();
            screen.startEntryScroll();
        }
    }

    Timer {
        id: reviewTimer

        onTriggered: screen.tryReview()
    }

    Timer {
        id: entryScrollTimer

        onTriggered: screen.startEntryScroll()
    }

    NumberAnimation {
        id: entryScroll

        target: scroller
        property: "contentY"
        easing.type: Easing.InOutQuint
        onFinished: screen.finishEntryScroll()
    }

    Timer {
        id: tourReturnTimer

        onTriggered: screen.startTourReturn()
    }

    // Away from the application the scrolls wait where they stand, as the toasts do.
    Connections {
        target: Platform

        function onSuspendedChanged() {
            for (const animation of [entryScroll, tourReturn]) {
                if (Platform.suspended && animation.running)
                    animation.pause();
                else if (!Platform.suspended && animation.paused)
                    animation.resume();
            }
        }
    }

    NumberAnimation {
        id: tourReturn

        target: scroller
        property: "contentY"
        to: 0
        easing.type: Easing.InOutQuint
        onFinished: screen.completeTourPreview(true)
    }

    ScreenHeader {
        id: header

        objectName: "duzovaHeader"
        width: parent.width
        topInset: Platform.safeAreaTop
        onMenuClicked: screen.dispatched("showMenu")
        onBackClicked: screen.back()
    }

    Flickable {
        id: scroller

        objectName: "optimizationResultScroller"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: zoomBox.height
        flickableDirection: Flickable.VerticalFlick
        clip: true
        interactive: !zoomBox.zoomed
        onMovementStarted: screen.cancelEntryScroll()

        ZoomContainer {
            id: zoomBox

            width: scroller.width
            height: Math.max(1, content.height)
            onZoomScaleChanged: {
                if (zoomScale < 0.5)
                    zoomScale = 0.5;
                else if (zoomScale > 3)
                    zoomScale = 3;
            }

            Column {
                id: content

                objectName: "resultContent"
                width: zoomBox.width
                spacing: 0
                visible: screen.drawn
                opacity: 0
                onVisibleChanged: if (visible) fadeIn.start()

                NumberAnimation {
                    id: fadeIn

                    target: content
                    property: "opacity"
                    to: 1
                    duration: 1000
                }

                ResultHeaderRow {
                    width: content.width
                    viewer: resultViewer
                    onSettingsClicked: settingsSheet.show()
                    saveEnabled: !pdfActions.busy
                    onShareClicked: {
                        screen.pdfShareRequested();
                        pdfActions.sharePdf();
                    }
                    onSaveClicked: {
                        screen.pdfSaveRequested();
                        pdfActions.exportPdf();
                    }
                }

                // The summary: the invoice, then 18 below it the statistics; none without a summary.
                Item {
                    id: summaryBlock

                    readonly property var invoice: resultViewer.invoice

                    width: content.width
                    visible: resultViewer.statistics.length > 0
                    height: visible ? statisticsCard.y + statisticsCard.height + 10 : 0

                    SummaryCard {
                        id: invoiceCard

                        objectName: "invoiceSummaryCard"
                        x: 14
                        y: 8
                        width: parent.width - 28
                        headerHeight: 72
                        bodyHeight: invoiceTable.bodyHeight
                        iconName: "receipt"
                        title: summaryBlock.invoice.title || ""
                        subtitle: summaryBlock.invoice.subtitle || ""
                        badge: summaryBlock.invoice.rowCount || ""

                        InvoiceTable {
                            id: invoiceTable

                            width: invoiceCard.width
                            invoice: resultViewer.invoice
                        }
                    }

                    SummaryCard {
                        id: statisticsCard

                        objectName: "statisticsSummaryCard"
                        x: 14
                        y: invoiceCard.y + invoiceCard.height + 18
                        width: parent.width - 28
                        headerHeight: 70
                        bodyHeight: statisticsGrid.bodyHeight
                        iconName: "report"
                        title: I18n.t("duzova.statisticsTitle")
                        subtitle: I18n.t("duzova.statisticsSubtitle")
                        badge: resultViewer.elapsedText
                        badgeMinimum: 118
                        badgeLeft: 50

                        StatisticsGrid {
                            id: statisticsGrid

                            width: statisticsCard.width
                            cells: resultViewer.statistics
                            bars: resultViewer.summaryBars
                            unplacedCount: resultViewer.unplacedCount
                            unplacedText: resultViewer.fmtFa(resultViewer.unplacedCount) + " " + I18n.t("duzova.unplacedPieces")
                            onUnplacedClicked: unplacedSheet.showUnplaced()
                        }
                    }
                }

                PageTabs {
                    width: content.width
                    viewer: resultViewer
                }

                PageHeading {
                    width: content.width
                    heading: resultViewer.heading
                }

                SheetLayout {
                    id: sheetLayout

                    width: content.width
                    viewer: resultViewer
                    zoom: zoomBox.zoomScale
                    visible: !resultViewer.oneDimensional && resultViewer.barPages.length === 0
                    onBookClicked: inventorySheet.showBooking()
                }

                Repeater {
                    model: resultViewer.barPages

                    BarLayout {
                        required property int modelData

                        width: content.width
                        viewer: resultViewer
                        page: modelData
                        zoom: zoomBox.zoomScale
                    }
                }

                // A bar of a sheet result has its own report.
                ReportPanel {
                    id: barPageReport

                    objectName: "barPageReport"
                    x: 14
                    width: content.width - 28
                    rows: resultViewer.revision >= 0 && !resultViewer.oneDimensional && resultViewer.barPages.length > 0
                          ? resultViewer.pageReport() : []
                    visible: rows.length > 0
                }

                // Each bar leaves 4 below itself; the material's report stands 4 further down.
                Item {
                    visible: groupReport.visible
                    width: 1
                    height: 4
                }

                ReportPanel {
                    id: groupReport

                    objectName: "groupReport"
                    x: 14
                    width: content.width - 28
                    rows: resultViewer.revision >= 0 ? resultViewer.groupReport() : []
                    visible: rows.length > 0
                }

                // A bar report ends 18 below its panel.
                Item {
                    visible: barPageReport.visible || groupReport.visible
                    width: 1
                    height: 18
                }

                Item {
                    visible: bookingButton.visible
                    width: 1
                    height: 16
                }

                InventoryButton {
                    id: bookingButton

                    x: 10
                    width: content.width - 20
                    visible: resultViewer.oneDimensional && resultViewer.booking.inventoryHeld
                    registered: resultViewer.booking.inventoryRegistered
                    onClicked: inventorySheet.showBooking()
                }

                // The drawing ends 12 below the simulation card, or 16 below the booking button; a bar report
                // already keeps its 18.
                Item {
                    objectName: "drawingEnd"
                    width: 1
                    height: sheetLayout.visible && sheetLayout.height > 0 ? 12 : bookingButton.visible ? 16 : 0
                }
            }
        }
    }

    // Any touch on the screen, header included, stops the automatic scroll; it only watches, so the touch goes on.
    Item {
        anchors.fill: parent
        z: 100

        PointHandler {
            onActiveChanged: {
                if (!active)
                    return;
                screen.cancelEntryScroll();
                if (screen.tourPreviewComplete)
                    screen.completeTourPreview(true);
            }
        }
    }

    DisplaySettingsSheet {
        id: settingsSheet

        viewer: resultViewer
    }

    UnplacedPiecesSheet {
        id: unplacedSheet

        viewer: resultViewer
    }

    InventorySheet {
        id: inventorySheet

        booking: resultViewer.booking
        onBooked: screen.showToast(I18n.t("duzova.inventory.success"), 3)
        onFailed: key => screen.showToast(I18n.t(key), 4)
    }

    // Building, naming, the pending save and the folder's fallback text are the file actions' own.
    PdfFileActions {
        id: pdfActions

        colorMode: resultViewer.colorMode
        showDims: resultViewer.showDims
        showTags: resultViewer.showTags
        unit: resultViewer.unit
        onSaved: savedSheet.showSaved()
        onSaveFailed: text => screen.showToast(text, 2)
        onShareFailed: text => screen.showToast(text, 2)
        onBuildFailed: details => {
            if (!screen.disposed && screen.visible)
                buildAlert.openWith(details);
        }
        onFolderError: text => savedSheet.showFolderError(text)
    }

    PdfSavedSheet {
        id: savedSheet

        onOpenSavedPdfFolder: {
            if (pdfActions.openSavedFolder())
                dismiss();
        }
    }

    PdfBuildAlert {
        id: buildAlert
    }

    Toast {
        id: toast

        bottomMargin: 50 + Platform.safeAreaBottom
        leftLimit: 12
        topPadding: I18n.isRTL ? 1.5 : 6
        fadesFromCurrent: true
    }
}
