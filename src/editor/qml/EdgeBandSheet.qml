import QtQuick
import QtQuick.Templates as T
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

    objectName: "edgeBandSheet"
    title: I18n.t("newProject.edgeBand.title")
    showDuration: 550
    dragFloor: 75
    dragStripHeight: 58
    onClosed: target = null

    Rectangle {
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

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Repeater {
                model: [2, 4]

                T.AbstractButton {
                    required property int modelData
                    objectName: "edgeSize" + modelData
                    width: 64
                    height: 44
                    focusPolicy: Qt.NoFocus
                    onClicked: sheet.size = modelData

                    background: Rectangle {
                        radius: 8
                        color: sheet.size === parent.modelData ? "#ECFAFD" : Theme.page
                        border.color: sheet.size === parent.modelData ? "#245BFF" : "#DCE3EE"
                    }

                    contentItem: PlainText {
                        text: I18n.digits(String(parent.modelData)) + " " + I18n.t("newProject.edgeBand.mm")
                        font.family: I18n.boldFont2
                        font.pixelSize: 13
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }

    Rectangle {
        id: directions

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

            Repeater {
                model: [["edgeTop", "newProject.edgeBand.top"], ["edgeBottom", "newProject.edgeBand.bottom"],
                    ["edgeLeft", "newProject.edgeBand.left"], ["edgeRight", "newProject.edgeBand.right"]]

                Column {
                    required property var modelData
                    width: (directions.width - 2 * 12 - 3 * 8) / 4
                    height: 80
                    spacing: 8

                    PlainText {
                        width: parent.width
                        text: I18n.t(parent.modelData[1])
                        font.family: I18n.boldFont2
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignHCenter
                    }

                    TickBox {
                        objectName: parent.modelData[0] + "Switch"
                        anchors.horizontalCenter: parent.horizontalCenter
                        checked: sheet.sides[parent.modelData[0]] === true
                        onToggled: {
                            const next = Object.assign({}, sheet.sides);
                            next[parent.modelData[0]] = checked;
                            sheet.sides = next;
                        }
                    }
                }
            }
        }
    }

    footer: SheetButton {
        objectName: "edgeBandApply"
        width: sheet.width - 32
        text: I18n.t("newProject.edgeBand.submit")
        onClicked: {
            if (sheet.target)
                sheet.pieces.setEdgeBands(sheet.target, sheet.sides.edgeTop, sheet.sides.edgeBottom,
                                          sheet.sides.edgeLeft, sheet.sides.edgeRight, sheet.size);
            sheet.dismiss();
        }
    }
}
