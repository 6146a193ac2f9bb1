pragma ComponentBehavior: Bound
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
    // The row tapped last shows as chosen at once, before the sheet closes.
    property var chosenId: null

    // A new material was stored for the row.
    signal changed(var row)

    function openFor(row) {
        if (visible || !row)
            return;
        target = row;
        chosenId = null;
        materials = pieces.materials(Number(row.productId));
        show();
    }

    // Tapping the current material stores nothing; the sheet closes a moment after the choice shows.
    function pick(id) {
        chosenId = id;
        if (target && Number(target.productId) !== Number(id)) {
            pieces.chooseProduct(target, id);
            changed(target);
        }
        closer.start();
    }

    objectName: "materialSheet"
    title: I18n.t("store.productSelection.title")
    // As high whatever the list: min(H - 16, max(390, 0.82 H)).
    maximumHeight: parent ? Math.min(parent.height - 16, Math.max(390, 0.82 * parent.height)) : 0
    minimumHeight: maximumHeight
    dragFloor: 90
    dragStripHeight: 56
    closeRestarts: true
    // The title at 17 between margins of 24, the list from 55, its rows 8 apart and 18 in from the sides.
    margin: 18
    titleY: 17
    titleMargin: 24
    headerHeight: 55
    bodyTop: 8
    bodySpacing: 8
    bodyBottom: 12
    onClosed: target = null

    Repeater {
        model: sheet.materials

        MaterialRadioRow {
            required property var modelData

            objectName: "materialRow" + modelData.id
            name: modelData.name
            size: modelData.size
            rotates: modelData.rotates
            selected: sheet.chosenId === null ? modelData.selected : Number(modelData.id) === Number(sheet.chosenId)
            onPicked: sheet.pick(modelData.id)
        }
    }

    Timer {
        id: closer

        interval: 80
        onTriggered: sheet.dismiss()
    }
}
