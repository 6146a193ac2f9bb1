import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One side of the piece in the edge-band sheet: its name over its switch.
Column {
    id: tile

    property string side
    property alias text: label.text
    property bool checked: false

    signal toggled(bool on)

    height: 80
    spacing: 8

    PlainText {
        id: label

        width: tile.width
        font.family: I18n.boldFont2
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
    }

    ToggleSwitch {
        objectName: tile.side + "Switch"
        width: Math.min(54, tile.width - 10)
        anchors.horizontalCenter: parent.horizontalCenter
        checked: tile.checked
        onToggled: tile.toggled(checked)
    }
}
