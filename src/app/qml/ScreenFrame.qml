import QtQuick

// Holds one fresh screen while it is on show, and turns it as a face of the cube. Destroying the frame destroys the
// screen, which ends its requests, timers and sheets.
Item {
    id: frame

    property string screenId
    // The file of the registered screen.
    property string source
    // Degrees about the vertical axis through x = pivot.
    property real turn: 0
    property real pivot: 0
    readonly property var screen: loader.item

    signal dispatched(string name)

    // Ends the screen, and with it its requests, timers and sheets, when the view keeps the frame.
    function release() {
        visible = false;
        loader.active = false;
    }

    objectName: "screenFrame"
    transform: Rotation {
        axis { x: 0; y: 1; z: 0 }
        origin.x: frame.pivot
        origin.y: frame.height / 2
        angle: frame.turn
    }

    Loader {
        id: loader

        anchors.fill: parent
        source: frame.source
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true

        function onDispatched(name) {
            frame.dispatched(name);
        }
    }
}
