import QtQuick
import Tavrin.Ui
import Tavrin.Workbook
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
    backDuration: 300
    refitDuration: 300
    flingCloses: false
    dragStripHeight: 60 * uiScale
    dragFloor: 60 * uiScale
    maximumHeight: parent ? parent.height - safeTop - 18 : 0
    // Every figure grows and shrinks with the width; the buttons 22 under the body and 28 above the bottom.
    margin: 18 * uiScale
    handleY: 18 * uiScale
    handleWidth: 84 * uiScale
    handleHeight: 2 * uiScale
    titleY: 28 * uiScale
    titleHeight: 30 * uiScale
    titleSize: 16 * uiScale
    headerHeight: 62 * uiScale
    footerGap: 22 * uiScale
    footerBottom: 28 * uiScale
    bodySpacing: 22 * uiScale
    onClosed: excelExportSheetClosed()
    onLeaving: controller.close()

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
        objectName: "excelExportFileCard"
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
            font.pixelSize: 14 * sheet.uiScale
            iconSize: 20 * sheet.uiScale
            iconGap: 8 * sheet.uiScale
            iconName: controller.savedFile.length > 0 ? "" : "save"
            enabled: !controller.busy
            text: controller.savedFile.length > 0 ? I18n.t("duzova.pdfSaved.openFolder") : I18n.t("excel.save")
            onClicked: controller.save()
        }

        SheetButton {
            objectName: "excelExportShare"
            width: parent.width / 2 - 6 * sheet.uiScale
            height: 48 * sheet.uiScale
            font.pixelSize: 14 * sheet.uiScale
            iconSize: 20 * sheet.uiScale
            iconGap: 8 * sheet.uiScale
            iconName: "share"
            primary: false
            enabled: !controller.busy
            text: I18n.t("excel.share")
            onClicked: controller.share()
        }
    }
}
