import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A white card with a title line, a help icon at its start when asked for, and its rows under it.
Item {
    id: card

    property string title
    property bool helpVisible: false
    default property alias rows: body.data

    signal help

    implicitHeight: body.y + body.height + 16

    Panel {
        anchors.fill: parent
        radius: 16
        color: Theme.white
        border.color: "#E6EAF2"
        border.width: 1
    }

    HelpButton {
        id: helpButton

        objectName: card.objectName + "Help"
        visible: card.helpVisible
        anchors.left: parent.left
        anchors.leftMargin: 4
        y: 8
        onClicked: card.help()
    }

    PlainText {
        id: heading

        anchors.left: card.helpVisible ? helpButton.right : parent.left
        anchors.leftMargin: card.helpVisible ? 0 : 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 8
        height: 40
        text: card.title
        font.family: I18n.boldFont2
        font.pixelSize: 13
        color: Theme.heading
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Column {
        id: body

        x: 12
        y: heading.y + heading.height + 6
        width: card.width - 24
        spacing: 10
    }
}
