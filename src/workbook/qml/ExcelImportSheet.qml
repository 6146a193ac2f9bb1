import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Workbook
import Tavrin.Localization

// Explains the expected workbook, takes the material of the new pieces and reads the file the user picks.
BottomSheet {
    id: sheet

    readonly property real uiScale: Math.min(1.15, Math.max(0.75, width / 480))
    property alias controller: controller
    property alias branch: controller.branch
    property alias unit: controller.unit
    readonly property real selectedProductId: controller.selectedProductId
    // Set while the error line is to stay in view.
    property bool errorInView: false

    signal excelImportSheetImport(int count, var productId)
    signal excelImportSheetClosed

    // The back key closes an open material list before the sheet, as it closes the other pickers' lists.
    function backKey() {
        if (!materialList.opened) {
            dismiss();
            return;
        }
        const focusInList = list.activeFocus;
        materialList.close();
        if (focusInList)
            picker.forceActiveFocus(Qt.TabFocusReason);
    }

    // The error line stands at the end of the body: each error, a failed pick, a workbook refused or a refused store,
    // is scrolled into view, also as the sheet grows to make room for it, until the user scrolls.
    Connections {
        target: controller

        function onErrorShown() {
            sheet.errorInView = true;
            sheet.scrollToError();
        }
    }

    function scrollToError() {
        if (errorInView && controller.error.length > 0)
            body.contentY = Math.max(0, body.contentHeight - body.height);
    }

    // Stores the pieces read; a refusal is told in the error line.
    function store() {
        return controller.store();
    }

    objectName: "excelImportSheet"
    title: I18n.t("excel.importTitle")
    showDuration: 500
    hideDuration: 350
    backDuration: 300
    refitDuration: 300
    flingCloses: false
    dragStripHeight: 60 * uiScale
    dragFloor: 60 * uiScale
    maximumHeight: parent ? parent.height - safeTop - 18 : 0
    // Every figure grows and shrinks with the width; the buttons 22 under the body and 30 above the bottom.
    margin: 18 * uiScale
    handleY: 18 * uiScale
    handleWidth: 84 * uiScale
    handleHeight: 2 * uiScale
    titleY: 28 * uiScale
    titleHeight: 30 * uiScale
    titleSize: 16 * uiScale
    headerHeight: 62 * uiScale
    footerGap: 22 * uiScale
    footerBottom: 30 * uiScale
    // The gaps differ between the parts: 20, 22 and 10.
    bodySpacing: 0
    onClosed: excelImportSheetClosed()
    onLeaving: {
        materialList.close();
        controller.close();
    }
    Component.onCompleted: controller.loadProducts()

    Connections {
        target: sheet.body

        function onContentHeightChanged() {
            sheet.scrollToError();
        }

        function onHeightChanged() {
            sheet.scrollToError();
        }

        function onMovementStarted() {
            sheet.errorInView = false;
        }
    }

    ExcelImportController {
        id: controller

        onImported: (count, productId) => sheet.excelImportSheetImport(count, productId)
    }

    PlainText {
        objectName: "excelImportMessage"
        width: parent.width
        text: controller.message
        wrapMode: Text.Wrap
        font.pixelSize: 13 * sheet.uiScale
        color: "#111827"
        horizontalAlignment: Text.AlignHCenter
    }

    Item {
        width: 1
        height: 20 * sheet.uiScale
    }

    Image {
        objectName: "excelImportPicture"
        width: parent.width
        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
        source: controller.branch ? "qrc:/pictures/excelBranch.svg" : "qrc:/pictures/excelSheet.svg"
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    Item {
        width: 1
        height: 22 * sheet.uiScale
    }

    T.AbstractButton {
        id: picker

        objectName: "excelImportPicker"
        width: parent.width
        height: 52 * sheet.uiScale
        enabled: controller.hasProducts && !controller.loading
        Keys.onReturnPressed: ButtonKeys.press(picker)
        Keys.onEnterPressed: ButtonKeys.press(picker)
        onClicked: materialList.opened = !materialList.opened

        FocusRing {
            radius: 12 + gap
        }

        background: Panel {
            radius: 12
            color: picker.enabled ? Theme.white : "#EEF1F6"
            borderWidth: 1
            borderColor: "#D5DBE6"
        }

        contentItem: Item {
            PlainText {
                objectName: "excelImportPickerText"
                anchors.fill: parent
                anchors.leftMargin: 40 * sheet.uiScale
                anchors.rightMargin: 40 * sheet.uiScale
                text: controller.choices.length > 0 ? controller.choices[controller.selectedIndex].name : ""
                font.pixelSize: 14 * sheet.uiScale
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            Icon {
                // The chevron sits at the end a reader's eye reaches last.
                x: I18n.isRTL ? 14 * sheet.uiScale : parent.width - width - 14 * sheet.uiScale
                anchors.verticalCenter: parent.verticalCenter
                width: 18 * sheet.uiScale
                height: width
                name: "down"
                color: "#34466B"
            }
        }

    }

    // The choices open in place under the picker, so that they scroll with the body.
    Panel {
        id: materialList

        property bool opened: false

        function open() {
            opened = true;
        }

        function close() {
            opened = false;
        }

        objectName: "excelImportMaterialList"
        visible: opened
        // It opens at the body's end, under the footer of a short window: the body scrolls it into view, and keeps it
        // there while the sheet grows to make room for it.
        onOpenedChanged: if (opened) bringIntoView()
        onYChanged: if (opened) bringIntoView()
        onHeightChanged: if (opened) bringIntoView()

        Connections {
            target: sheet.body
            enabled: materialList.opened

            function onHeightChanged() {
                materialList.bringIntoView();
            }
            function onContentHeightChanged() {
                materialList.bringIntoView();
            }
        }

        function bringIntoView() {
            const body = sheet.body;
            const top = materialList.mapToItem(body.contentItem, 0, 0).y;
            const bottom = top + materialList.height + 8;
            if (bottom > body.contentY + body.height)
                body.contentY = Math.min(top, bottom - body.height);
        }
        width: parent.width
        height: Math.min(Math.min(260, 0.45 * (sheet.parent ? sheet.parent.height : 640)), list.contentHeight + 8)
        radius: 12
        color: Theme.white
        borderWidth: 1
        borderColor: "#D5DBE6"

            ListView {
                id: list

                anchors.fill: parent
                clip: true
                model: controller.choices
                // qmllint disable unqualified
                delegate: Item {
                    id: choice

                    required property var modelData
                    required property int index

                    objectName: "excelImportChoice" + index
                    width: list.width
                    // Scaled with the sheet, never under 46 for a finger.
                    height: Math.max(46, 46 * sheet.uiScale)

                    PlainText {
                        anchors.fill: parent
                        text: choice.modelData.name
                        font.pixelSize: 14 * sheet.uiScale
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }

                    function pick() {
                        controller.choose(choice.index);
                        materialList.close();
                        picker.forceActiveFocus(Qt.TabFocusReason);
                    }

                    // Tab reaches a choice and Enter or Space picks it, as a tap does.
                    activeFocusOnTab: true
                    Keys.onReturnPressed: choice.pick()
                    Keys.onEnterPressed: choice.pick()
                    Keys.onSpacePressed: choice.pick()

                    TapHandler {
                        onTapped: {
                            controller.choose(choice.index);
                            materialList.close();
                        }
                    }

                    FocusRing {
                        shown: choice.activeFocus
                        anchors.margins: 1
                    }
                }
                // qmllint enable unqualified
            }
    }

    Item {
        visible: error.visible
        width: 1
        height: 10 * sheet.uiScale
    }

    PlainText {
        id: error

        objectName: "excelImportError"
        width: parent.width
        visible: text.length > 0
        text: controller.error
        wrapMode: Text.Wrap
        font.pixelSize: 12 * sheet.uiScale
        color: "#C63F3F"
        horizontalAlignment: Text.AlignHCenter
    }

    footer: Row {
        width: parent.width
        spacing: 12 * sheet.uiScale
        layoutDirection: I18n.isRTL ? Qt.LeftToRight : Qt.RightToLeft
        LayoutMirroring.enabled: false

        SheetButton {
            objectName: "excelImportCancel"
            width: parent.width * 0.32
            height: 48 * sheet.uiScale
            font.pixelSize: 14 * sheet.uiScale
            iconSize: 20 * sheet.uiScale
            iconGap: 8 * sheet.uiScale
            primary: false
            text: I18n.t("excel.importCancel")
            onClicked: sheet.dismiss()
        }

        SheetButton {
            objectName: "excelImportButton"
            width: parent.width * 0.68 - parent.spacing
            height: 48 * sheet.uiScale
            font.pixelSize: 14 * sheet.uiScale
            iconSize: 20 * sheet.uiScale
            iconGap: 8 * sheet.uiScale
            enabled: controller.canImport
            iconName: "plus"
            text: I18n.t("excel.importButton")
            onClicked: controller.browse()
        }
    }
}
