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

    // Two fingers: the content point under their old midpoint moves under the new one, scaled by the change of
    // their distance. One finger of the two moving alone pans, when zoomed.
    MultiPointTouchArea {
        // Where each finger was at the previous step, by point id.
        property var last: ({})

        function remember(points) {
            for (const p of points)
                last[p.pointId] = Qt.point(p.x, p.y);
        }

        anchors.fill: parent
        minimumTouchPoints: 2
        maximumTouchPoints: 2
        mouseEnabled: false
        onPressed: touchPoints => remember(touchPoints)
        onUpdated: touchPoints => {
            const moving = touchPoints.filter(p => last[p.pointId] && (p.x !== last[p.pointId].x || p.y !== last[p.pointId].y));
            if (moving.length === 1 && zoom.zoomed) {
                const was = last[moving[0].pointId];
                surface.x += moving[0].x - was.x;
                surface.y += moving[0].y - was.y;
                zoom.moved();
            } else if (moving.length === 2) {
                const a = moving[0];
                const b = moving[1];
                const a0 = last[a.pointId];
                const b0 = last[b.pointId];
                const before = Math.hypot(a0.x - b0.x, a0.y - b0.y);
                zoom.moved();
                if (before > 0) {
                    const x = (a.x + b.x) / 2;
                    const y = (a.y + b.y) / 2;
                    surface.x += x - (a0.x + b0.x) / 2;
                    surface.y += y - (a0.y + b0.y) / 2;
                    zoom.zoomAbout(Math.hypot(a.x - b.x, a.y - b.y) / before, x, y);
                }
            }
            remember(touchPoints);
        }
        onReleased: touchPoints => {
            for (const p of touchPoints)
                delete last[p.pointId];
            if (surface.scale < 1)
                zoom.reset();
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
