pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// Chooses the material of one stock row; the choice is stored at once and the sheet closes a moment later.
BottomSheet {
    id: sheet

    property var target: null
    property var choices: []
    property var chosenId: null

    signal chosen(var row, var productId)

    function openFor(row, materials) {
        if (visible)
            return;
        target = row;
        chosenId = null;
        choices = materials;
        show();
    }

    objectName: "materialSheet"
    // The back key closes the sheet first, as a tap on the dim does.
    closesOnBackKey: true
    title: I18n.t("store.productSelection.title")
    dragFloor: 90
    dragStripHeight: 56
    // The list from 55, its rows as wide as the window less 36, 8 apart, 8 above the first and 12 under the last.
    margin: 18
    titleY: 17
    titleMargin: 24
    headerHeight: 55
    bodyTop: 8
    bodySpacing: 8
    bodyBottom: 12
    // A second close during the slide-out starts it again from where the sheet stands.
    closeRestarts: true
    maximumHeight: parent ? Math.min(parent.height - 16, Math.max(390, 0.82 * parent.height)) : 0
    minimumHeight: maximumHeight
    onClosed: target = null

    Repeater {
        model: sheet.choices

        MaterialRadioRow {
            required property var modelData

            objectName: "materialRow_" + modelData.id
            name: modelData.name || ""
            size: I18n.digits(modelData.sizes || "")
            rotates: !!modelData.rotatable
            selectedColor: "#EAF0FF"
            // The tapped row shows as chosen at once, before the sheet closes.
            selected: sheet.chosenId !== null ? Number(modelData.id) === Number(sheet.chosenId)
                                              : !!sheet.target && Number(sheet.target.productId) === Number(modelData.id)
            onPicked: {
                sheet.chosenId = modelData.id;
                if (sheet.target)
                    sheet.chosen(sheet.target, modelData.id);
                closeLater.restart();
            }
        }
    }

    Timer {
        id: closeLater

        interval: 80
        onTriggered: sheet.dismiss()
    }
}
