pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes

// The ring around the guide's Next button: a light track and an arc from the top, clockwise, with soft end dots.
Item {
    id: ring

    property real progress: 0
    readonly property real shown: isNaN(progress) ? 0 : Math.max(0, Math.min(1, progress))
    readonly property real endAngle: -90 + 360 * shown
    readonly property bool capsVisible: shown > 0 && shown < 1

    function animateTo(target) {
        tween.stop();
        if (Math.abs(target - shown) < 0.0001)
            return;
        tween.from = shown;
        tween.to = target;
        tween.start();
    }

    width: 76
    height: 76
    enabled: false

    NumberAnimation {
        id: tween

        target: ring
        property: "progress"
        duration: 700
        easing.type: Easing.InOutQuad
    }

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: "#E8ECF5"
            strokeWidth: 1
            fillColor: "transparent"

            PathAngleArc {
                centerX: 38
                centerY: 38
                radiusX: 36
                radiusY: 36
                startAngle: 0
                sweepAngle: 360
            }
        }

        ShapePath {
            strokeColor: ring.shown > 0 ? "#4351BC" : "transparent"
            strokeWidth: 1.75
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                centerX: 38
                centerY: 38
                radiusX: 36
                radiusY: 36
                startAngle: -90
                sweepAngle: 360 * ring.shown
            }
        }
    }

    Repeater {
        model: [-90, ring.endAngle]

        Rectangle {
            required property real modelData

            objectName: "guideRingCap" + (modelData === -90 ? "Start" : "End")
            visible: ring.capsVisible
            width: 2.7
            height: 2.7
            radius: 1.35
            color: "#4351BC"
            x: 38 + 36 * Math.cos(modelData * Math.PI / 180) - width / 2
            y: 38 + 36 * Math.sin(modelData * Math.PI / 180) - height / 2
        }
    }
}
