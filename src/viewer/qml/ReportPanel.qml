pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A report under a layout: five cells, from the reading start, of a picture over a value and its unit over a label,
// the last one a usage ring.
Panel {
    id: panel

    property var rows: []
    readonly property real cellWidth: width / Math.max(1, rows.length)

    radius: 12
    color: Theme.white
    height: rows.length > 0 ? 104 : 0

    Row {
        Repeater {
            model: panel.rows

            Item {
                id: cell

                required property var modelData
                required property int index

                objectName: "reportCell"
                width: panel.cellWidth
                height: 104

                Rectangle {
                    visible: cell.index > 0
                    anchors.left: parent.left
                    y: 16
                    width: 1
                    height: 72
                    color: "#EEF2F6"
                }

                Icon {
                    visible: !cell.modelData.usage
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    width: 24
                    height: 24
                    name: cell.modelData.icon
                    color: Theme.primary
                }

                // The ring: a blue disc under a white one, the percent in it.
                Rectangle {
                    visible: cell.modelData.usage
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    width: 46
                    height: 46
                    radius: 23
                    color: "#145DFF"

                    Rectangle {
                        anchors.centerIn: parent
                        width: 38
                        height: 38
                        radius: 19
                        color: Theme.white
                    }

                    PlainText {
                        anchors.centerIn: parent
                        text: cell.modelData.value
                        font.family: I18n.boldFont2
                        font.pixelSize: 10
                        color: Theme.heading
                    }
                }

                Row {
                    visible: !cell.modelData.usage
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 37
                    spacing: 3

                    PlainText {
                        id: value

                        width: Math.min(implicitWidth, cell.width - (unit.visible ? 26 : 4))
                        text: cell.modelData.value
                        font.family: I18n.boldFont2
                        font.pixelSize: 12
                        color: Theme.heading
                        elide: Text.ElideRight
                    }

                    PlainText {
                        id: unit

                        visible: text.length > 0
                        anchors.baseline: value.baseline
                        text: cell.modelData.unit
                        font.pixelSize: 10
                        color: "#94A3B8"
                    }
                }

                PlainText {
                    x: 1
                    y: 70
                    width: cell.width - 2
                    horizontalAlignment: Text.AlignHCenter
                    text: cell.modelData.label
                    font.pixelSize: 10
                    color: "#64748B"
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
