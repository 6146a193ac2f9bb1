import QtQuick
import Tavrin.Ui
import Tavrin.Editor
import Tavrin.Localization

// The edge bands of one piece: a thickness for all of them and a switch for each side; stored on apply.
BottomSheet {
    id: sheet

    required property PieceModel pieces
    property var target: null
    property int size: 2
    property var sides: ({ edgeTop: false, edgeBottom: false, edgeLeft: false, edgeRight: false })

    function openFor(row) {
        if (visible || !row)
            return;
        target = row;
        size = Number(row.edgeSize) === 4 ? 4 : 2;
        sides = { edgeTop: Number(row.edgeTop) === 1, edgeBottom: Number(row.edgeBottom) === 1,
                  edgeLeft: Number(row.edgeLeft) === 1, edgeRight: Number(row.edgeRight) === 1 };
        show();
    }

    function setSide(side, on) {
        const next = Object.assign({}, sides);
        next[side] = on;
        sides = next;
    }

    objectName: "edgeBandSheet"
    title: I18n.t("newProject.edgeBand.title")
    showDuration: 550
    dragFloor: 75
    dragStripHeight: 58
    closeRestarts: true
    // 322 high over the inset: the size card at 58, the directions at 134, the button at 254.
    margin: 18
    headerHeight: 58
    bodySpacing: 12
    footerGap: 16
    footerBottom: 20
    onClosed: target = null

    Rectangle {
        objectName: "edgeBandSizeCard"
        width: parent.width
        height: 64
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true
        radius: 12
        color: Theme.white

        PlainText {
            anchors.left: parent.left
            anchors.leftMargin: 14
            height: parent.height
            text: I18n.t("newProject.edgeBand.size")
            font.family: I18n.boldFont2
            font.pixelSize: 13
            verticalAlignment: Text.AlignVCenter
        }

        EdgeSizePicker {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.round(parent.width * 0.46)
            model: sheet.pieces.edgeBandOptions()
            size: sheet.size
            onChosen: size => sheet.size = size
        }
    }

    Rectangle {
        id: directions

        objectName: "edgeBandDirections"
        readonly property real tileWidth: (width - 2 * 12 - 3 * 8) / 4

        width: parent.width
        height: 104
        radius: 12
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true
        color: Theme.white

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 12
            y: 12
            spacing: 8

            EdgeTile {
                width: directions.tileWidth
                side: "edgeTop"
                text: I18n.t("newProject.edgeBand.top")
                checked: sheet.sides.edgeTop
                onToggled: on => sheet.setSide("edgeTop", on)
            }

            EdgeTile {
                width: directions.tileWidth
                side: "edgeBottom"
                text: I18n.t("newProject.edgeBand.bottom")
                checked: sheet.sides.edgeBottom
                onToggled: on => sheet.setSide("edgeBottom", on)
            }

            EdgeTile {
                width: directions.tileWidth
                side: "edgeLeft"
                text: I18n.t("newProject.edgeBand.left")
                checked: sheet.sides.edgeLeft
                onToggled: on => sheet.setSide("edgeLeft", on)
            }

            EdgeTile {
                width: directions.tileWidth
                side: "edgeRight"
                text: I18n.t("newProject.edgeBand.right")
                checked: sheet.sides.edgeRight
                onToggled: on => sheet.setSide("edgeRight", on)
            }
        }
    }

    footer: SheetButton {
        objectName: "edgeBandApply"
        width: parent.width
        text: I18n.t("newProject.edgeBand.submit")
        onClicked: {
            if (sheet.target)
                sheet.pieces.setEdgeBands(sheet.target, sheet.sides.edgeTop, sheet.sides.edgeBottom,
                                          sheet.sides.edgeLeft, sheet.sides.edgeRight, sheet.size);
            sheet.dismiss();
        }
    }
}
