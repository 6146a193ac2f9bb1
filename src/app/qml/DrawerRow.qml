import QtQuick
import QtQuick.Controls
import Tavrin.Ui
import Tavrin.Localization

// One action of the drawer: an icon and a label on the reading side, the same in every state.
ItemDelegate {
    id: row

    property string actionId
    property string label
    property string iconName
    // A line across the top starts a group.
    property bool divider

    objectName: "drawerItem_" + actionId
    height: 60
    padding: 0
    leftPadding: 2
    rightPadding: 2

    background: Rectangle {
        color: "#FFFFFF"
    }

    contentItem: Item {
        Icon {
            id: glyph

            anchors.left: parent.left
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
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: I18n.isRTL ? -2 : 0
            text: row.label
            font.pixelSize: 12
            color: "#151515"
            elide: Text.ElideRight
            // Mirrored to the right in right-to-left layouts.
            horizontalAlignment: Text.AlignLeft
        }
    }

    Rectangle {
        z: 1
        width: row.width
        height: 1
        visible: row.divider
        color: "#DDDDDD"
        opacity: 0.85
    }
}
