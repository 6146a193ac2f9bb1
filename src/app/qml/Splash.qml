pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.App
import QtQuick.Shapes
import Tavrin.Platform

// The artwork with its little story of pieces flying onto a board. It takes no input.
Item {
    id: splash

    property alias progress: story.progress

    objectName: "startupSplash"

    SplashBackdrop {
        id: backdrop

        anchors.fill: parent
        source: ":/pictures/splash.svg"
        topInset: Platform.safeAreaTop
        bottomInset: Platform.safeAreaBottom
    }

    SplashAnimation {
        id: story

        startBounds: backdrop.startBounds
    }

    Item {
        id: square

        // Read once a frame; the pieces only index into it.
        readonly property var pieces: story.pieces
        // Artwork pixels to window pixels.
        readonly property real fit: backdrop.artworkSize.width > 0 ? backdrop.artworkRect.width / backdrop.artworkSize.width : 0

        objectName: "splashOptimizationAnimation"
        x: backdrop.artworkRect.x + backdrop.designOrigin.x * fit
        y: backdrop.artworkRect.y + backdrop.designOrigin.y * fit
        width: 512
        height: 512
        transformOrigin: Item.TopLeft
        scale: backdrop.designScale * fit

        Rectangle {
            x: 112; y: 105; width: 288; height: 178; radius: 18
            color: "#172033"
            opacity: 0.06
        }

        Rectangle {
            x: 116; y: 105; width: 280; height: 170; radius: 18
            color: "#FFFFFF"
            border.color: "#CCD5E0"
            border.width: 3
        }

        Repeater {
            model: square.pieces.length

            Rectangle {
                required property int index
                readonly property var piece: square.pieces[index]

                objectName: "splashPiece" + index
                x: piece.x - width / 2
                y: piece.y - height / 2
                width: piece.width
                height: piece.height
                radius: piece.radius
                rotation: piece.rotation
                opacity: piece.opacity
                color: piece.color
                antialiasing: true
            }
        }

        Rectangle {
            objectName: "splashScan"
            x: 129; y: story.scanY; width: 254; height: 3; radius: 1.5
            color: "#7C8FA7"
            opacity: story.scanOpacity
        }

        Shape {
            anchors.fill: parent
            opacity: 0.8

            ShapePath {
                strokeColor: "#66788F"
                strokeWidth: 2.6
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathPolyline { path: [Qt.point(119, 123), Qt.point(119, 108), Qt.point(134, 108)] }
            }

            ShapePath {
                strokeColor: "#66788F"
                strokeWidth: 2.6
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathPolyline { path: [Qt.point(378, 272), Qt.point(393, 272), Qt.point(393, 257)] }
            }
        }

        Shape {
            objectName: "splashSuccess"
            anchors.fill: parent
            opacity: story.tickOpacity

            ShapePath {
                strokeColor: "#172033"
                strokeWidth: 4
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathPolyline { path: [Qt.point(395, 92), Qt.point(402, 99), Qt.point(414, 83)] }
            }
        }

        Rectangle {
            x: 173; y: 341; width: 166; height: 6; radius: 3
            color: "#E7EBF0"
        }

        Rectangle {
            objectName: "splashLoaderFill"
            x: 173; y: 341; width: 166; height: 6; radius: 3
            color: "#172033"
            visible: story.loaderScale > 0
            transform: Scale { xScale: story.loaderScale }
        }
    }
}
