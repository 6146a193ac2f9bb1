import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// Tells that the report was saved and offers to open its folder. The owner opens the folder and, when that fails,
// hands back where the file lies through showFolderError().
BottomSheet {
    id: sheet

    readonly property real uiScale: Math.min(1.15, Math.max(0.85, width / 480))
    property string message: I18n.t("duzova.pdfSaved.message")

    signal openSavedPdfFolder
    signal pdfSavedSheetClosed

    // Every save shows the sheet as new: its message and an enabled button, also over one still on show or closing.
    function showSaved() {
        message = I18n.t("duzova.pdfSaved.message");
        openButton.enabled = true;
        show();
    }

    // Re-enables the button, so that the user may try again.
    function showFolderError(text) {
        if (closing)
            return;
        message = text;
        openButton.enabled = true;
    }

    objectName: "pdfSavedSheet"
    title: I18n.t("duzova.pdfSaved.title")
    showDuration: 500
    hideDuration: 350
    backDuration: 300
    refitDuration: 300
    flingCloses: false
    dragStripHeight: 60 * uiScale
    dragFloor: 60 * uiScale
    maximumHeight: parent ? parent.height - safeTop - 18 : 0
    // Every figure grows and shrinks with the width.
    margin: 18 * uiScale
    handleY: 18 * uiScale
    handleWidth: 84 * uiScale
    handleHeight: 2 * uiScale
    titleY: 28 * uiScale
    titleHeight: 30 * uiScale
    titleSize: 16 * uiScale
    headerHeight: 62 * uiScale
    footerGap: 20 * uiScale
    footerBottom: 32 * uiScale
    onClosed: pdfSavedSheetClosed()
    onLeaving: openButton.enabled = false

    PlainText {
        objectName: "pdfSavedMessage"
        width: parent.width
        text: sheet.message
        wrapMode: Text.Wrap
        font.family: I18n.messageFont(text, true)
        font.pixelSize: 13 * sheet.uiScale
        horizontalAlignment: Text.AlignHCenter
        LayoutMirroring.enabled: I18n.isRTL
    }

    footer: SheetButton {
        id: openButton

        objectName: "pdfSavedOpenFolder"
        width: parent.width
        height: 48 * sheet.uiScale
        radius: 10 * sheet.uiScale
        font.pixelSize: 14 * sheet.uiScale
        labelOffset: I18n.isRTL ? 3 * sheet.uiScale : 0
        text: I18n.t("duzova.pdfSaved.openFolder")
        onClicked: {
            if (sheet.closing || !enabled)
                return;
            enabled = false;
            sheet.openSavedPdfFolder();
        }
    }
}
