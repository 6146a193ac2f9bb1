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
    flingCloses: false
    dragFloor: 60 * uiScale
    onClosed: pdfSavedSheetClosed()
    onAboutToHide: openButton.enabled = false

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
        text: I18n.t("duzova.pdfSaved.openFolder")
        onClicked: {
            if (sheet.closing || !enabled)
                return;
            enabled = false;
            sheet.openSavedPdfFolder();
        }
    }
}
