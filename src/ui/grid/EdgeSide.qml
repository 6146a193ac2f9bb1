import QtQuick
import Tavrin.Ui

// One side of the edge-band square: a solid bar when banded, dashes when not.
Item {
    id: side

    property bool active: false
    property bool horizontal: true

    width: horizontal ? 22 : 3
    height: horizontal ? 3 : 22

    Rectangle {
        visible: side.active
        anchors.fill: parent
        color: Theme.indigo
    }

    Rectangle {
        visible: !side.active
        x: side.horizontal ? 0 : 0
        y: side.horizontal ? 0 : 0
        width: side.horizontal ? 3 : 2
        height: side.horizontal ? 2 : 3
        color: Theme.heading
    }

    Rectangle {
        visible: !side.active
        x: side.horizontal ? 6 : 0
        y: side.horizontal ? 0 : 6
        width: side.horizontal ? 3 : 2
        height: side.horizontal ? 2 : 3
        color: Theme.heading
    }

    Rectangle {
        visible: !side.active
        x: side.horizontal ? 12 : 0
        y: side.horizontal ? 0 : 12
        width: side.horizontal ? 3 : 2
        height: side.horizontal ? 2 : 3
        color: Theme.heading
    }

    Rectangle {
        visible: !side.active
        x: side.horizontal ? 18 : 0
        y: side.horizontal ? 0 : 18
        width: side.horizontal ? 3 : 2
        height: side.horizontal ? 2 : 3
        color: Theme.heading
    }
}
