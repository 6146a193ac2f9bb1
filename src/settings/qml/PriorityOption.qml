import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A priority choice: the mark, the title and its description; a note grows inside it while it is chosen.
MouseArea {
    id: option

    property string title
    property string description
    property string note
    property bool chosen: false
    readonly property bool noteShown: chosen && note.length > 0

    signal picked

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: if (!chosen) option.picked()
    Keys.onEnterPressed: if (!chosen) option.picked()
    Keys.onSpacePressed: if (!chosen) option.picked()
    height: noteShown ? 154 : 72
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
        y: 25
        checked: option.chosen
    }

    Column {
        id: texts

        anchors.left: mark.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 10
        height: 52

        PlainText {
            width: parent.width
            height: 24
            text: option.title
            font.family: I18n.boldFont2
            font.pixelSize: 12
            color: Theme.heading
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        PlainText {
            width: parent.width
            height: 28
            text: option.description
            font.pixelSize: 10
            color: Theme.muted
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        objectName: "settingsManualNote"
        visible: option.noteShown
        x: 12
        y: 72
        width: option.width - 24
        height: 70
        radius: 12
        color: "#FFF8DC"
        border.width: 1
        border.color: "#F2D98A"

        Icon {
            id: warning

            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            name: "info"
            color: "#B7791F"
        }

        PlainText {
            anchors.left: warning.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: option.note
            font.pixelSize: 11
            color: "#6B4E16"
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
    }

    FocusRing {
        shown: option.activeFocus
    }
}
