import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// One item of the bottom bar: an icon over a label that shrinks to fit, in the current screen's colour or not.
T.AbstractButton {
    id: item

    property var entry: null
    readonly property color tint: entry && entry.event === "" ? Theme.indigo : Theme.barItem
    readonly property real labelSize: Math.min(12, 12 * (width - 4) / Math.max(1, measure.advanceWidth))

    objectName: entry ? (entry.event || "home") : ""
    visible: entry !== null && entry !== undefined
    y: 8
    height: 60
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(item)
    Keys.onEnterPressed: ButtonKeys.press(item)
    FocusRing {}

    background: Rectangle {
        radius: 16
        color: item.down ? Theme.barPressed : "transparent"
    }

    contentItem: Column {
        topPadding: (item.height - 24 - 4 - 18) / 2
        spacing: 4

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            name: item.entry ? item.entry.icon : ""
            color: item.tint
        }

        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: item.entry ? item.entry.label : ""
            font.family: Theme.light
            font.pixelSize: item.labelSize
            color: item.tint
        }
    }

    TextMetrics {
        id: measure

        font.family: Theme.light
        font.pixelSize: 12
        text: item.entry ? item.entry.label : ""
    }
}
