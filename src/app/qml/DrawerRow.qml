import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One action of the drawer: an icon and a label on the reading side, the same in every state.
Rectangle {
    id: row

    property string actionId
    property string label
    property string iconName
    // A line across the top starts a group.
    property bool divider

    signal clicked

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()
    Keys.onSpacePressed: row.clicked()
    objectName: "drawerItem_" + actionId
    height: 60
    color: "#FFFFFF"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Icon {
        id: glyph

        anchors.left: parent.left
        anchors.leftMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        width: 23
        height: 23
        name: row.iconName
        color: "#111111"
    }

    PlainText {
        anchors.left: glyph.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: I18n.isRTL ? -2 : 0
        text: row.label
        font.pixelSize: 12
        color: "#151515"
        elide: Text.ElideRight
        // Mirrored to the right in right-to-left layouts.
        horizontalAlignment: Text.AlignLeft
    }

    MouseArea {
        anchors.fill: parent
        onClicked: row.clicked()
    }

    Rectangle {
        width: row.width
        height: 1
        visible: row.divider
        color: "#DDDDDD"
        opacity: 0.85
    }

    // Inside the row, which the list clips.
    FocusRing {
        shown: row.activeFocus
        anchors.margins: 1
    }
}
