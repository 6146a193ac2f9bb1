import QtQuick
import Tavrin.Ui

// A white dot of the progress picture that fades in and out, each a little after the one before.
Rectangle {
    id: dot

    property real centreX
    property real centreY
    property real radiusSize
    property int delay: 0
    property bool pulsing: false

    x: centreX - radiusSize
    y: centreY - radiusSize
    width: 2 * radiusSize
    height: width
    radius: radiusSize
    color: Theme.white

    // Starts dim; the pulse then goes on without end.
    SequentialAnimation on opacity {
        running: dot.pulsing

        PropertyAction { value: 0.35 }

        PauseAnimation { duration: dot.delay }

        SequentialAnimation {
            loops: Animation.Infinite

            NumberAnimation { from: 0.35; to: 1; duration: 500 }
            NumberAnimation { from: 1; to: 0.35; duration: 500 }
        }
    }
}
