import QtQuick
import Tavrin.Ui
import Tavrin.Files
import Tavrin.Localization

// Presents a workbook the editor has just built, and saves or shares it.
BottomSheet {
    id: sheet

    readonly property real uiScale: Math.min(1.15, Math.max(0.75, width / 480))
    property alias controller: controller
    property alias fileName: controller.fileName
    property alias workbook: controller.data

    signal excelExportSheetClosed

    objectName: "excelExportSheet"
    title: I18n.t("excel.title")
    showDuration: 500
    hideDuration: 350
    flingCloses: false
    dragFloor: 60 * uiScale
    onClosed: excelExportSheetClosed()
    onAboutToHide: controller.close()

    ExcelExportController {
        id: controller

        onDismissRequested: sheet.dismiss()
    }

    PlainText {
        objectName: "excelExportMessage"
        width: parent.width
        text: controller.message
        wrapMode: Text.Wrap
        font.family: I18n.messageFont(text)
        font.pixelSize: 13 * sheet.uiScale
        color: controller.messageIsError ? "#C63F3F" : "#111827"
        horizontalAlignment: Text.AlignHCenter
    }

    Panel {
        width: parent.width
        height: Math.max(50 * sheet.uiScale, name.implicitHeight + 20 * sheet.uiScale)
        radius: 12 * sheet.uiScale
        color: Theme.white

        PlainText {
            id: name

            objectName: "excelExportFileName"
            anchors.fill: parent
            anchors.leftMargin: 12 * sheet.uiScale
            anchors.rightMargin: 12 * sheet.uiScale
            anchors.topMargin: 10 * sheet.uiScale
            text: I18n.path(controller.fileName)
            wrapMode: Text.WrapAnywhere
            font.family: I18n.messageFont(text, true)
            font.pixelSize: 13 * sheet.uiScale
            color: "#34466B"
            horizontalAlignment: Text.AlignHCenter
        }
    }

    footer: Row {
        width: parent.width
        spacing: 12 * sheet.uiScale
        layoutDirection: I18n.isRTL ? Qt.RightToLeft : Qt.LeftToRight
        LayoutMirroring.enabled: false

        SheetButton {
            id: saveButton

            objectName: "excelExportSave"
            width: parent.width / 2 - 6 * sheet.uiScale
            height: 48 * sheet.uiScale
            enabled: !controller.busy
            text: controller.savedFile.length > 0 ? I18n.t("duzova.pdfSaved.openFolder") : I18n.t("excel.save")
            onClicked: controller.save()
        }

        SheetButton {
            objectName: "excelExportShare"
            width: parent.width / 2 - 6 * sheet.uiScale
            height: 48 * sheet.uiScale
            primary: false
            enabled: !controller.busy
            text: I18n.t("excel.share")
            onClicked: controller.share()
        }
    }
}
