pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// Chooses the material of one stock row; the choice is stored at once and the sheet closes a moment later.
BottomSheet {
    id: sheet

    property var target: null
    property var choices: []

    signal chosen(var row, var productId)

    function openFor(row, materials) {
        if (visible)
            return;
        target = row;
        choices = materials;
        show();
    }

    objectName: "materialSheet"
    // The back key closes the sheet first, as a tap on the dim does.
    closesOnBackKey: true
    title: I18n.t("store.productSelection.title")
    dragFloor: 90
    dragStripHeight: 56
    bodySpacing: 8
    maximumHeight: parent ? Math.min(parent.height - 16, Math.max(390, 0.82 * parent.height)) : 0
    minimumHeight: maximumHeight
    onClosed: target = null

    Repeater {
        model: sheet.choices

        MaterialChoiceRow {
            required property var modelData

            width: parent ? parent.width : 0
            material: modelData
            selected: !!sheet.target && Number(sheet.target.productId) === Number(modelData.id)
            onPicked: {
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
