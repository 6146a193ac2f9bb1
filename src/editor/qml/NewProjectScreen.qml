import QtQuick
import Tavrin.Ui
import Tavrin.Optimization
import Tavrin.Editor
import Tavrin.Verification
import Tavrin.Localization
import Tavrin.Platform

// The pieces of one project, typed into a grid, and the run that optimizes them.
Rectangle {
    id: screen

    property alias pieces: pieces
    property alias run: run
    property alias grid: grid
    property alias toast: toast
    property alias settingsSheet: settingsSheet
    property alias materialSheet: materialSheet
    property alias edgeBandSheet: edgeBandSheet
    property alias progressView: progressView
    property alias verificationSheet: verificationSheet
    property alias smartInput: smartInput

    // The photo and voice input is built but not offered yet.
    property bool showSmartInput: false
    // The grid's height, fixed once the screen first has a height.
    property real gridHeight: 0

    // The spreadsheet import and export plug in here: their buttons show once something listens.
    property bool spreadsheetsReady: true

    signal dispatched(string name)
    signal spreadsheetImportRequested
    signal spreadsheetExportRequested

    // The first open of: the import and export sheets, the progress view, the edge bands, the voice and photo
    // sheets, the material and the quick settings.
    function back() {
        if (spreadsheets.back())
            return;
        if (run.running) {
            run.cancel();
            return;
        }
        if (edgeBandSheet.visible) {
            edgeBandSheet.dismiss();
            return;
        }
        if (smartInput.back())
            return;
        for (const sheet of [materialSheet, settingsSheet]) {
            if (sheet.visible) {
                sheet.dismiss();
                return;
            }
        }
        pieces.commitPending();
        dispatched("complete");
    }

    function showToast(text, seconds) {
        toast.text = text;
        toast.showToast(seconds);
    }

    function showPersistentToast(text) {
        toast.text = text;
        toast.showPersistent();
    }
    // Hooks of the guided tour: the optimize button at its step 3, the piece grid before.
    function optimizationTourTarget(step) {
        return step === 3 ? optimize : grid.scroller;
    }
    function prepareOptimizationTour(step) {
        page.cancelFlick();
        const most = Math.max(0, page.contentHeight - page.height);
        page.contentY = step === 3 ? most : Math.max(0, Math.min(most, grid.y - 8));
    }

    objectName: "newProjectScreen"
    color: Theme.header
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    PieceModel {
        id: pieces

        onWriteFailed: text => screen.showToast(text, 3)
    }

    SpreadsheetSheets {
        id: spreadsheets

        screen: screen
        pieces: pieces
        onToast: (text, seconds) => screen.showToast(text, seconds)
        onImported: grid.showEnd()
    }

    onSpreadsheetImportRequested: spreadsheets.openImport()
    onSpreadsheetExportRequested: spreadsheets.openExport()

    EditorRun {
        id: run

        onToast: (text, seconds) => screen.showToast(text, seconds)
        onResultReady: screen.dispatched("duzovaPage")
        // The service refused the token refresh: a code proves the user again, then the run goes on.
        onVerificationNeeded: reverification.start()
    }

    SmartInputHooks {
        id: smartInput

        pieces: pieces
        onToast: (text, seconds) => screen.showToast(text, seconds)
        onPersistentToast: text => screen.showPersistentToast(text)
        onRowsAdded: grid.showEnd()
        onVerificationNeeded: reverification.start()
    }

    ReverificationFlow {
        id: reverification

        owner: ReverificationFlow.Editor
        signingSet: run.signingSet
        // Only the one that waits for the code goes on.
        onVerified: {
            run.verified();
            smartInput.controller.verified();
        }
        onAbandoned: {
            run.verificationAbandoned();
            smartInput.controller.verificationAbandoned();
        }
        onToast: (text, seconds) => screen.showToast(text, seconds)
    }

    VerificationSheet {
        id: verificationSheet

        flow: reverification
    }

    Component.onCompleted: pieces.open()
    onHeightChanged: {
        if (gridHeight === 0 && height > 0)
            gridHeight = Math.max(280, Math.min(360, 0.42 * height));
    }
    Component.onDestruction: pieces.commitPending()

    // The iPhone's decimal keypad has no return key; this bar's button moves on to the next field.
    KeyboardAccessory {
        scope: screen
    }

    ScreenHeader {
        id: header

        width: parent.width
        topInset: Platform.safeAreaTop
        onMenuClicked: screen.dispatched("showMenu")
        onBackClicked: {
            pieces.saveProject();
            screen.back();
        }
    }

    Flickable {
        id: page

        objectName: "editorPage"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: content.height + 20 + Platform.safeAreaBottom
        clip: true

        Item {
            id: content

            width: page.width
            height: optimize.y + optimize.height

            PlainText {
                id: heading

                objectName: "projectTitle"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.rightMargin: 166
                y: 14
                height: 38
                text: pieces.projectName
                font.family: Theme.bold
                font.pixelSize: 18
                color: Theme.heading
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }

            DimensionUnitLabel {
                id: unitLine

                x: 16
                y: heading.y + heading.height
                width: parent.width - 32
                height: 22
                unit: pieces.unit
                pageWidth: screen.width
            }

            // Declared in reading order, which Tab follows: from the start edge, the export first and the gear last.
            HeaderButton {
                objectName: "spreadsheetExportButton"
                visible: screen.spreadsheetsReady
                anchors.right: parent.right
                anchors.rightMargin: 110
                y: 18
                width: 48
                height: 48
                iconName: "workbookExport"
                pressedColor: Qt.rgba(0, 0, 0, 0.06)
                pressedRadius: 0
                // A tap that stops a scroll opens nothing. The workbook takes the text being typed as it reads and
                // stores nothing.
                onClicked: {
                    if (grid.list.moving || grid.scroller.moving)
                        return;
                    screen.spreadsheetExportRequested();
                }
            }

            HeaderButton {
                objectName: "spreadsheetImportButton"
                visible: screen.spreadsheetsReady
                anchors.right: parent.right
                anchors.rightMargin: 62
                y: 18
                width: 48
                height: 48
                iconName: "workbookImport"
                pressedColor: Qt.rgba(0, 0, 0, 0.06)
                pressedRadius: 0
                // A tap that stops a scroll opens nothing.
                onClicked: {
                    if (grid.list.moving || grid.scroller.moving)
                        return;
                    pieces.commitPending();
                    screen.spreadsheetImportRequested();
                }
            }

            HeaderButton {
                objectName: "quickSettingsButton"
                anchors.right: parent.right
                anchors.rightMargin: 14
                y: 18
                width: 48
                height: 48
                iconName: "settings"
                // A plain touch area: no tint when pressed.
                pressedColor: "transparent"
                onClicked: settingsSheet.show()
            }

            SmartInputPanel {
                id: smartPanel

                visible: screen.showSmartInput
                y: unitLine.y + unitLine.height + 13
                width: parent.width
                height: 66
                stageWidth: screen.width
                recording: smartInput.recording
                onVoiceTriggered: smartInput.voiceTriggered()
                onCameraTriggered: smartInput.cameraTriggered()
            }

            PieceGrid {
                id: grid

                y: (smartPanel.visible ? smartPanel.y + smartPanel.height : unitLine.y + unitLine.height) + 13
                width: parent.width
                // The height that the grid gets when it is made, kept for the screen's life.
                height: screen.gridHeight > 0 ? screen.gridHeight : Math.max(280, Math.min(360, 0.42 * screen.height))
                pieces: pieces
                onRequestProductSelection: row => materialSheet.openFor(row)
                onRequestEdgeBandEdit: row => edgeBandSheet.openFor(row)
                onToast: (text, seconds) => screen.showToast(text, seconds)
            }

            SummaryBar {
                id: summary

                y: grid.y + grid.height
                width: parent.width
                summary: pieces.summary
                bars: pieces.bars
                onAddRow: grid.focusCell(pieces.addRow(), "width")
            }

            MethodCards {
                id: methods

                y: summary.y + summary.height
                width: parent.width
                pieces: pieces
                onNavigate: event => screen.dispatched(event)
            }

            FilledButton {
                id: optimize

                objectName: "optimizeButton"
                x: 16
                y: methods.y + methods.height + 16
                width: parent.width - 32
                height: 54
                iconName: "dashboard"
                iconSize: 20
                gap: 7
                fill: "#465DD0"
                fontSize: 15
                fontFamily: I18n.boldFont2
                labelRaise: I18n.isRTL ? 5 : 3
                text: I18n.t("newProject.optimizeButton")
                onClicked: {
                    grid.forceActiveFocus();
                    // One request at a time: an upload in flight holds the run back.
                    if (smartInput.uploading)
                        return;
                    run.optimize(pieces);
                }
            }
        }
    }

    QuickSettingsSheet {
        id: settingsSheet

        pieces: pieces
    }

    MaterialSheet {
        id: materialSheet

        pieces: pieces
        onChanged: row => grid.list.positionViewAtIndex(pieces.rows.indexOf(row), ListView.Contain)
    }

    EdgeBandSheet {
        id: edgeBandSheet

        pieces: pieces
    }

    OptimizationProgressView {
        id: progressView

        progress: run.progress
        running: run.running
        onCancelOptimization: run.cancel()
    }

    Toast {
        id: toast

        bottomMargin: 120
        topLimit: 0
        topPadding: I18n.isRTL ? 1.5 : 6
    }
}
