import QtQuick

// A rounded panel for cards, fields, buttons and sheets; topRounded squares the lower corners.
Rectangle {
    id: panel

    property bool topRounded: false
    property color borderColor: "#000000"
    property real borderWidth: 0

    objectName: "panel"
    radius: 24
    border.width: borderWidth
    border.color: borderWidth > 0 ? borderColor : "transparent"

    Rectangle {
        visible: panel.topRounded && panel.radius > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(panel.radius, panel.height / 2)
        color: panel.color
    }
}
