import QtQuick
import Tavrin.Ui
import Tavrin.Editor
import Tavrin.Localization

// Changes the material of one piece; the list is read afresh at each opening.
BottomSheet {
    id: sheet

    required property PieceModel pieces
    property var target: null
    property var materials: []

    function openFor(row) {
        if (visible || !row)
            return;
        target = row;
        materials = pieces.materials();
        show();
    }

    objectName: "materialSheet"
    title: I18n.t("store.productSelection.title")
    maximumHeight: parent ? Math.min(parent.height - 16, Math.max(390, 0.82 * parent.height)) : 0
    dragFloor: 90
    bodySpacing: 8
    onClosed: target = null

    Repeater {
        model: sheet.materials

        MaterialRow {
            required property var modelData
            width: sheet.width - 36
            x: 2
            material: modelData
            bars: sheet.pieces.bars
            selected: !!sheet.target && Number(sheet.target.productId) === Number(modelData.id)
            onPicked: {
                const row = sheet.target;
                if (row)
                    sheet.pieces.chooseProduct(row, modelData.id);
                closer.start();
            }
        }
    }

    Timer {
        id: closer

        interval: 80
        onTriggered: sheet.dismiss()
    }
}
