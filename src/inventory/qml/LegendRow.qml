import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// One slice of the donut under it: its colour, its name and its share.
Item {
    id: line

    property color dot: "#8492A6"
    property string name
    property string percent

    objectName: "legendRow"
    implicitHeight: 42
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: mark

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: line.dot
    }

    PlainText {
        anchors.left: mark.right
        anchors.leftMargin: 8
        anchors.right: badge.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: line.name
        font.family: I18n.regularFont2
        font.pixelSize: 13
        color: Theme.heading
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        id: badge

        visible: line.percent.length > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: share.implicitWidth + 16
        height: 24
        radius: 12
        color: "#EEF2F8"

        PlainText {
            id: share

            anchors.centerIn: parent
            text: line.percent
            font.family: I18n.boldFont2
            font.pixelSize: 12
            color: Theme.heading
        }
    }
}
