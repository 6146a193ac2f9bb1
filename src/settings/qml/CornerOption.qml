import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A corner choice: the mark on the start side, the corner's drawing on the end side, its title between.
MouseArea {
    id: option

    property int corner: 0
    property string title
    property bool chosen: false

    signal picked

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: if (!chosen) option.picked()
    Keys.onEnterPressed: if (!chosen) option.picked()
    Keys.onSpacePressed: if (!chosen) option.picked()
    height: 56
    onClicked: if (!chosen) picked()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: option.chosen ? "#EEF1FF" : "#F7F8FA"
        border.width: option.chosen ? 1 : 0
        border.color: Theme.primary
        opacity: option.chosen ? 1 : 0.7
    }

    RadioMark {
        id: mark

        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        checked: option.chosen
    }

    CornerDiagram {
        id: diagram

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        corner: option.corner
        active: option.chosen
    }

    Column {
        anchors.left: mark.right
        anchors.leftMargin: 12
        anchors.right: diagram.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        PlainText {
            width: parent.width
            text: option.title
            font.family: I18n.boldFont2
            font.pixelSize: 12
            color: Theme.heading
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }

        PlainText {
            width: parent.width
            visible: text.length > 0
            text: I18n.t("settings.corner.description")
            font.pixelSize: 10
            color: Theme.muted
            horizontalAlignment: Text.AlignLeft
        }
    }

    FocusRing {
        shown: option.activeFocus
    }
}
