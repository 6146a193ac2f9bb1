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

    SequentialAnimation on opacity {
        running: dot.pulsing
        loops: Animation.Infinite
        PauseAnimation { duration: dot.delay }
        NumberAnimation { from: 0.35; to: 1; duration: 420; easing.type: Theme.pulseEasing }
        NumberAnimation { from: 1; to: 0.35; duration: 420; easing.type: Theme.pulseEasing }
        PauseAnimation { duration: 360 - dot.delay }
    }
}
