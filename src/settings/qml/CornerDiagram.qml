import QtQuick
import Tavrin.Ui

// A sheet seen from above with the two trimmed edges of its corner drawn bold. The sides are the sheet's own, so
// the drawing is never mirrored.
Item {
    id: diagram

    // 0 top-right, 1 top-left, 2 bottom-right, 3 bottom-left.
    property int corner: 0
    property bool active: false
    readonly property bool atTop: corner < 2
    readonly property bool atRight: corner % 2 === 0
    readonly property color ink: active ? Theme.primary : "#8290A7"

    objectName: "cornerDiagram"
    width: 45
    height: 22

    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: 2
            color: diagram.active ? Theme.white : "#F1F3F7"
            border.width: 1
            border.color: "#A9B3C4"
        }

        Rectangle {
            x: 0
            y: diagram.atTop ? 0 : diagram.height - 3
            width: diagram.width
            height: 3
            radius: 1.5
            color: diagram.ink
        }

        Rectangle {
            x: diagram.atRight ? diagram.width - 3 : 0
            y: 0
            width: 3
            height: diagram.height
            radius: 1.5
            color: diagram.ink
        }

        Rectangle {
            x: diagram.atRight ? diagram.width - 9 : 3
            y: diagram.atTop ? 3 : diagram.height - 9
            width: 6
            height: 6
            radius: 3
            color: diagram.ink
        }
    }
}
