import QtQuick
import Tavrin.Editor
import Tavrin.Workbook
import Tavrin.Localization
import Tavrin.Platform

// Opens the editor's spreadsheet sheets, one at a time, and stores what an import brings.
Item {
    id: hooks

    required property Item screen
    required property PieceModel pieces
    property ExcelImportSheet importSheet: null
    property ExcelExportSheet exportSheet: null
    readonly property bool open: importSheet !== null || exportSheet !== null

    signal toast(string text, int seconds)
    signal imported

    function maximumHeight() {
        return screen.height - Platform.safeAreaTop - 18;
    }

    function openImport() {
        if (open)
            return;
        importSheet = importComponent.createObject(screen, {
            branch: pieces.bars,
            unit: pieces.unit,
            safeBottom: Platform.safeAreaBottom,
            maximumHeight: Qt.binding(maximumHeight)
        });
        if (!importSheet) {
            toast(I18n.t("excel.importReadError"), 2);
            return;
        }
        const sheet = importSheet;
        sheet.excelImportSheetImport.connect(count => store(sheet, count));
        sheet.excelImportSheetClosed.connect(() => {
            if (importSheet === sheet)
                importSheet = null;
            sheet.destroy();
        });
        sheet.show();
    }

    function openExport() {
        if (open)
            return;
        // The sheet takes the focus from a field being typed into; the field keeps its text for when it comes back.
        pieces.exportOpen = true;
        if (book.build())
            exportSheet = exportComponent.createObject(screen, {
                fileName: book.fileName,
                workbook: book.data,
                safeBottom: Platform.safeAreaBottom,
                maximumHeight: Qt.binding(maximumHeight)
            });
        if (!exportSheet) {
            pieces.exportOpen = false;
            toast(I18n.t("excel.createError"), 2);
            return;
        }
        const sheet = exportSheet;
        sheet.excelExportSheetClosed.connect(() => {
            if (exportSheet === sheet) {
                exportSheet = null;
                pieces.exportOpen = false;
            }
            sheet.destroy();
        });
        sheet.show();
    }

    function store(sheet, count) {
        if (importSheet !== sheet || !sheet.store())
            return;
        sheet.dismiss();
        pieces.reload();
        imported();
        toast(I18n.format("excel.importSuccess", {
            count: count
        }), 2);
    }

    // True when a sheet was open and is now closing.
    function back() {
        for (const sheet of [importSheet, exportSheet]) {
            if (sheet && !sheet.closing) {
                sheet.dismiss();
                return true;
            }
        }
        return open;
    }

    EditorWorkbook {
        id: book

        pieces: hooks.pieces
    }

    Component {
        id: importComponent

        ExcelImportSheet {}
    }

    Component {
        id: exportComponent

        ExcelExportSheet {}
    }
}
