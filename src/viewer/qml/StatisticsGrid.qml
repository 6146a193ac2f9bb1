pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The statistics: four cells a row, each an icon over its value over its label, and the unplaced pieces' warning.
Item {
    id: grid

    property var cells: []
    property bool bars: false
    property real unplacedCount: 0
    property string unplacedText
    // Sheets only: the edge band cells, which take the fourth row's first columns.
    readonly property int bandCells: bars ? 0 : Math.max(0, cells.length - 12)
    readonly property real cellWidth: (width - 24) / 4
    // The warning's box grows with its texts, and the body with it.
    readonly property real warningHeight: unplacedCount > 0 ? warning.height : 0
    readonly property real bodyHeight: 3 * 82 + 14
                                       + (bars ? (unplacedCount > 0 ? warningHeight + 10 : 0)
                                               : (bandCells > 0 ? Math.max(82, warningHeight + 26)
                                                                : unplacedCount > 0 ? warningHeight + 6 : 0))

    signal unplacedClicked

    objectName: "statisticsGrid"
    height: bodyHeight

    Grid {
        x: 12
        columns: 4
        width: grid.width - 24

        Repeater {
            model: grid.cells

            Item {
                id: cell

                required property var modelData

                objectName: "statisticCell"
                width: grid.cellWidth
                height: 82

                Icon {
                    id: icon

                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    width: 28
                    height: 28
                    name: cell.modelData.icon
                    color: Theme.primary
                }

                PlainText {
                    y: 40
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: cell.modelData.value
                    font.family: I18n.boldFont2
                    font.pixelSize: 12
                    color: cell.modelData.color || Theme.heading
                    elide: Text.ElideRight
                }

                PlainText {
                    y: 60
                    x: 2
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    text: cell.modelData.label
                    font.pixelSize: 9
                    // A narrow cell sets its caption smaller rather than cut it.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    color: Theme.muted
                    elide: Text.ElideRight
                }
            }
        }
    }

    Rectangle {
        id: warning

        objectName: "unplacedWarning"
        visible: grid.unplacedCount > 0
        readonly property bool narrow: width < 200
        // After the edge band cells in reading order when there are any, else across the card. The grid mirrors its
        // cells, so right to left the band cells stand at the right and the warning at the left.
        x: grid.bandCells === 0 ? 14 : LayoutMirroring.enabled ? 16 : 12 + grid.bandCells * grid.cellWidth + 4
        y: 3 * 82 + 8 + (grid.bandCells > 0 ? 13 : 0)
        width: grid.bandCells > 0 ? (4 - grid.bandCells) * grid.cellWidth - 8 : grid.width - 28
        // The texts fit at their smallest size into 56 less 12; what is still taller makes the box grow.
        height: Math.max(56, Math.max(countText.contentHeight, actionText.contentHeight) + 12)
        radius: 12
        color: "#FFF8DB"
        border.color: "#F4C94A"
        border.width: 1

        Icon {
            id: warnIcon

            anchors.left: parent.left
            anchors.leftMargin: warning.narrow ? 6 : 10
            anchors.verticalCenter: parent.verticalCenter
            width: warning.narrow ? 18 : 24
            height: width
            name: "warning"
            color: "#F59E0B"
        }

        Icon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: warning.narrow ? 4 : 8
            anchors.verticalCenter: parent.verticalCenter
            width: warning.narrow ? 14 : 18
            height: width
            name: "chevron"
            color: "#5B3A00"
            // The chevron points the way one reads.
            rotation: I18n.isRTL ? 0 : 180
        }

        PlainText {
            id: countText

            // The width the two texts share between the icons.
            readonly property real room: warning.width - warnIcon.width - chevron.width - (warning.narrow ? 22 : 38)

            anchors.left: warnIcon.right
            anchors.leftMargin: warning.narrow ? 4 : 8
            anchors.verticalCenter: parent.verticalCenter
            // A space's width short of the action, so that a full line and the action never read as one.
            width: Math.max(10, room - actionText.width - 6)
            height: 44
            text: grid.unplacedText
            font.family: I18n.boldFont2
            font.pixelSize: 11
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            color: "#5B3A00"
        }

        PlainText {
            id: actionText

            objectName: "unplacedAction"
            anchors.right: chevron.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            // Its words on one line, as wide as they are at 10, at most 45 % of the room, set smaller where that
            // is too little: a wrapped action reads as two. Where even 8 needs more than 45 %, it takes that, since
            // a text wider than its box runs into the chevron.
            width: Math.min(Math.ceil(actionAt10.advanceWidth) + 1,
                            Math.max(0.45 * countText.room, Math.ceil(actionAt10.advanceWidth * 0.8) + 1))
            height: 44
            text: I18n.t("duzova.viewUnplacedPieces")
            font.family: I18n.boldFont2
            font.pixelSize: 10
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            verticalAlignment: Text.AlignVCenter
            color: "#5B3A00"

            TextMetrics {
                id: actionAt10

                font.family: I18n.boldFont2
                font.pixelSize: 10
                text: actionText.text
            }
        }

        // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
        activeFocusOnTab: true
        Keys.onReturnPressed: grid.unplacedClicked()
        Keys.onEnterPressed: grid.unplacedClicked()
        Keys.onSpacePressed: grid.unplacedClicked()

        FocusRing {
            shown: warning.activeFocus
        }

        TapHandler {
            onTapped: grid.unplacedClicked()
        }
    }
}
