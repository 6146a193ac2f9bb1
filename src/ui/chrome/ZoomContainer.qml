import QtQuick

// Zooms its content with two fingers (Ctrl+wheel on a desktop) and pans it with one finger while zoomed; a double
// tap, or letting go below the resting size, springs it back. At rest one finger and the wheel scroll the view
// around it. The owner keeps the zoom within its own range.
Item {
    id: zoom

    default property alias content: surface.data
    property alias zoomScale: surface.scale
    readonly property bool zoomed: surface.scale !== 1

    // Each pan or zoom step, so that a scrolling owner can hold still.
    signal moved

    function reset() {
        springBack.restart();
    }

    // Zooms by a factor about a point of this item, keeping that point still.
    function zoomAbout(factor, px, py) {
        if (!(factor > 0))
            return;
        surface.x = px - (px - surface.x) * factor;
        surface.y = py - (py - surface.y) * factor;
        surface.scale *= factor;
        moved();
    }

    objectName: "zoomContainer"
    implicitWidth: surface.childrenRect.width
    implicitHeight: surface.childrenRect.height

    Item {
        id: surface

        objectName: "zoomSurface"
        width: zoom.width
        height: zoom.height
        transformOrigin: Item.TopLeft
    }

    PinchHandler {
        id: pinch

        property real lastScale: 1
        property point lastCentre

        target: null
        onActiveChanged: {
            lastScale = 1;
            lastCentre = centroid.position;
            if (!active && surface.scale < 1)
                zoom.reset();
        }
        // The content point under the fingers' old midpoint moves under the new one, scaled by their spread.
        onActiveScaleChanged: {
            const centre = centroid.position;
            surface.x += centre.x - lastCentre.x;
            surface.y += centre.y - lastCentre.y;
            zoom.zoomAbout(activeScale / lastScale, centre.x, centre.y);
            lastScale = activeScale;
            lastCentre = centre;
        }
    }

    DragHandler {
        id: pan

        target: null
        enabled: zoom.zoomed && !springBack.running
        maximumPointCount: 1
        property point last
        onActiveChanged: {
            last = centroid.position;
            if (!active && surface.scale < 1)
                zoom.reset();
        }
        onCentroidChanged: {
            if (!active)
                return;
            surface.x += centroid.position.x - last.x;
            surface.y += centroid.position.y - last.y;
            last = centroid.position;
            zoom.moved();
        }
    }

    WheelHandler {
        acceptedModifiers: Qt.ControlModifier
        target: null
        onWheel: event => zoom.zoomAbout(Math.pow(1.0015, event.angleDelta.y), point.position.x, point.position.y)
    }

    TapHandler {
        onDoubleTapped: zoom.reset()
        onTapped: if (surface.scale < 1) zoom.reset()
    }

    HoverHandler {
        cursorShape: Qt.OpenHandCursor
    }

    ParallelAnimation {
        id: springBack

        NumberAnimation { target: surface; property: "scale"; to: 1; duration: 200 }
        NumberAnimation { target: surface; property: "x"; to: 0; duration: 200 }
        NumberAnimation { target: surface; property: "y"; to: 0; duration: 200 }
    }
}
