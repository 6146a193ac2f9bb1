pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The pieces cut from the selected sheet: a card per code and size, in the piece's colour, in a row that scrolls
// sideways from the reading start.
Panel {
    id: panel

    property var pieces: ({})
    property bool colorMode: true
    readonly property var cards: pieces && pieces.cards ? pieces.cards : []

    objectName: "usedPiecesPanel"
    radius: 12
    color: Theme.white
    height: 132

    PlainText {
        id: title

        x: 12
        y: 12
        width: panel.width - 24
        text: panel.pieces && panel.pieces.title ? panel.pieces.title : ""
        font.family: I18n.boldFont2
        font.pixelSize: 13
        color: Theme.heading
        elide: Text.ElideRight
    }

    ListView {
        id: strip

        objectName: "usedPiecesStrip"
        x: 12
        y: 46
        width: panel.width - 24
        height: 74
        orientation: ListView.Horizontal
        // The first group stands at the reading start: the mirroring that the viewer hands down turns this.
        layoutDirection: Qt.LeftToRight
        spacing: 8
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: panel.cards

        delegate: Rectangle {
            id: pieceCard

            required property var modelData

            objectName: "usedPieceCard"
            y: 4
            width: Math.max(96, Math.min(220, code.implicitWidth + size.implicitWidth + 8 + 32))
            height: 66
            radius: 9
            color: panel.colorMode ? modelData.color : Theme.white
            border.color: "#E2E8F0"
            border.width: 1

            PlainText {
                id: size

                anchors.right: parent.right
                anchors.rightMargin: 9
                y: 10
                width: Math.min(implicitWidth, pieceCard.width - 50)
                text: pieceCard.modelData.size
                font.pixelSize: 10
                color: "#334155"
                elide: Text.ElideRight
            }

            PlainText {
                id: code

                anchors.left: parent.left
                anchors.leftMargin: 9
                anchors.baseline: size.baseline
                width: Math.max(0, pieceCard.width - 18 - size.width - 6)
                text: pieceCard.modelData.code
                font.family: I18n.boldFont2
                font.pixelSize: 13
                color: Theme.ink
                elide: Text.ElideRight
            }

            PlainText {
                anchors.left: parent.left
                anchors.leftMargin: 9
                y: 38
                text: pieceCard.modelData.countText
                font.pixelSize: 11
                color: Theme.ink
            }

            Icon {
                anchors.right: parent.right
                anchors.rightMargin: 7
                y: 40
                width: 14
                height: 14
                name: "chevron"
                color: "#94A3B8"
                rotation: I18n.isRTL ? 0 : 180
            }
        }
    }
}
