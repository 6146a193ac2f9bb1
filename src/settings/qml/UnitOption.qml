import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One segment of the unit selector: opaque with a shadow when chosen, nearly transparent otherwise.
MouseArea {
    id: option

    property string text
    property bool chosen: false

    signal picked

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: if (!chosen) option.picked()
    Keys.onEnterPressed: if (!chosen) option.picked()
    Keys.onSpacePressed: if (!chosen) option.picked()
    onClicked: if (!chosen) option.picked()

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        radius: 12
        color: "#1A172033"
        visible: option.chosen
    }

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 2
        radius: 12
        color: Theme.white
        opacity: option.chosen ? 1 : 0.08
    }

    PlainText {
        anchors.fill: parent
        text: option.text
        font.family: option.chosen ? I18n.boldFont2 : I18n.regularFont2
        font.pixelSize: 13
        color: option.chosen ? Theme.primary : Theme.hint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    FocusRing {
        shown: option.activeFocus
    }
}
