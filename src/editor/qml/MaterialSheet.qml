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

    // A new material was stored for the row.
    signal changed(var row)

    function openFor(row) {
        if (visible || !row)
            return;
        target = row;
        materials = pieces.materials(Number(row.productId));
        show();
    }

    // Tapping the current material stores nothing; the sheet closes a moment after the choice shows.
    function pick(id) {
        if (target && Number(target.productId) !== Number(id)) {
            pieces.chooseProduct(target, id);
            changed(target);
        }
        closer.start();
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
            material: modelData
            selected: modelData.selected
            // qmllint disable unqualified
            onPicked: sheet.pick(modelData.id)
            // qmllint enable unqualified
        }
    }

    Timer {
        id: closer

        interval: 80
        onTriggered: sheet.dismiss()
    }
}
