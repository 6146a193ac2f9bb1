pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The pieces cut from the selected sheet: a card per code and size, in the piece's colour.
Panel {
    id: panel

    property var pieces: []

    objectName: "usedPiecesPanel"
    radius: 14
    color: Theme.white
    borderWidth: 1
    borderColor: "#E5E7EB"
    height: pieces.length > 0 ? title.height + flow.height + 30 : 0

    PlainText {
        id: title

        x: 12
        y: 10
        width: panel.width - 24
        text: I18n.t("duzova.pieceDetails")
        font.family: I18n.boldFont2
        font.pixelSize: 13
    }

    Flow {
        id: flow

        x: 12
        y: title.y + title.height + 10
        width: panel.width - 24
        spacing: 6

        Repeater {
            model: panel.pieces

            Panel {
                id: pieceCard

                required property var modelData

                objectName: "usedPieceCard"
                width: Math.min(flow.width, 150)
                height: 44
                radius: 10
                color: "#F8FAFC"

                Rectangle {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 3
                    color: pieceCard.modelData.color
                    border.color: "#CBD5E1"
                }

                PlainText {
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "×" + pieceCard.modelData.countText
                    font.family: I18n.boldFont2
                    font.pixelSize: 12
                    color: Theme.primary
                }

                Column {
                    anchors.left: parent.left
                    anchors.leftMargin: 30
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 70

                    PlainText {
                        width: parent.width
                        text: pieceCard.modelData.code
                        font.family: I18n.boldFont2
                        font.pixelSize: 11
                        elide: Text.ElideRight
                    }

                    PlainText {
                        width: parent.width
                        text: pieceCard.modelData.size
                        font.pixelSize: 10
                        color: Theme.muted
                    }
                }
            }
        }
    }
}
