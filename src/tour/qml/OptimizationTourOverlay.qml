pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Tour

// The spotlight of one tour step over the whole window: everything but the target is dimmed, the target is outlined,
// and a bubble with the step's progress, message and buttons points at it, floating gently. Nothing under it takes a
// touch, but the spotlight itself does. It opens and closes as its tour shows and hides a spotlight.
T.Popup {
    id: overlay

    property OptimizationTour tour: null
    readonly property int step: tour ? tour.step : 1
    // The tour's spotlight, which moves each frame while its target does.
    property rect spot: tour ? tour.spotlight : Qt.rect(0, 0, 0, 0)
    readonly property real s: Math.max(0.85, Math.min(1.12, width / 402))
    readonly property real p: 16 * s
    property real floatOffset: 0
    // The amplitude that the running float goes to.
    property real floatTarget: 0

    readonly property color bubbleColor: "#FFFBEB"
    readonly property color buttonColor: "#FF9F00"
    readonly property color dimColor: Qt.rgba(0x10 / 255, 0x17 / 255, 0x28 / 255, 0.66)

    objectName: "optimizationTourOverlay"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    // It holds the keyboard while it stands, so that Tab walks its buttons and Enter presses them.
    focus: true
    closePolicy: T.Popup.NoAutoClose
    background: null
    // Closed by someone else, as when the shell takes every pop-up away: the tour shows it again later.
    onClosed: if (tour) tour.overlayDropped()
    // Shown again over a screen that came meanwhile, it takes the keyboard back from wherever it went.
    onOpened: {
        forceActiveFocus(Qt.PopupFocusReason);
        restartFloat();
    }
    onTourChanged: follow()

    function follow() {
        if (tour && tour.overlayShown)
            open();
        else
            close();
    }

    // The bubble drifts away from the spotlight and back; only the room on its far side limits it.
    function restartFloat() {
        drift.stop();
        floatOffset = 0;
        floatTarget = placement.amplitude;
        if (opened && floatTarget !== 0) {
            out.to = floatTarget;
            drift.start();
        }
    }

    // A spotlight that moves, as while a card opens, keeps the float going unless its reach changed.
    function followAmplitude() {
        if (placement.amplitude !== floatTarget)
            restartFloat();
    }

    TourBubblePlacement {
        id: placement

        spotlight: overlay.spot
        areaWidth: overlay.width
        bubble: Qt.size(bubble.width, bubble.height)
        topLimit: Platform.safeAreaTop + 8
        bottomLimit: overlay.height - Platform.safeAreaBottom - 8
        floatReach: 4 * overlay.s
        onAmplitudeChanged: overlay.followAmplitude()
    }

    Connections {
        target: overlay.tour

        function onOverlayChanged() {
            overlay.follow();
        }
    }

    SequentialAnimation {
        id: drift

        loops: Animation.Infinite

        NumberAnimation {
            id: out

            target: overlay
            property: "floatOffset"
            from: 0
            duration: 800
            easing.type: Easing.InOutSine
        }
        NumberAnimation {
            target: overlay
            property: "floatOffset"
            to: 0
            duration: 800
            easing.type: Easing.InOutSine
        }
    }

    // Swallows every touch that the spotlight and the bubble leave.
    MouseArea {
        anchors.fill: parent
    }

    Repeater {
        // Above, below, start side, end side of the spotlight.
        model: [Qt.rect(0, 0, overlay.width, overlay.spot.y),
            Qt.rect(0, overlay.spot.y + overlay.spot.height, overlay.width,
                    overlay.height - overlay.spot.y - overlay.spot.height),
            Qt.rect(0, overlay.spot.y, overlay.spot.x, overlay.spot.height),
            Qt.rect(overlay.spot.x + overlay.spot.width, overlay.spot.y,
                    overlay.width - overlay.spot.x - overlay.spot.width, overlay.spot.height)]

        Rectangle {
            required property rect modelData

            x: modelData.x
            y: modelData.y
            width: Math.max(0.01, modelData.width)
            height: Math.max(0.01, modelData.height)
            visible: modelData.width > 0 && modelData.height > 0
            color: overlay.dimColor
        }
    }

    Repeater {
        // Two points thick, just inside the spotlight's edges.
        model: [Qt.rect(overlay.spot.x, overlay.spot.y, overlay.spot.width, 2),
            Qt.rect(overlay.spot.x, overlay.spot.y + overlay.spot.height - 2, overlay.spot.width, 2),
            Qt.rect(overlay.spot.x, overlay.spot.y, 2, overlay.spot.height),
            Qt.rect(overlay.spot.x + overlay.spot.width - 2, overlay.spot.y, 2, overlay.spot.height)]

        Rectangle {
            required property rect modelData

            x: modelData.x
            y: modelData.y
            width: Math.max(0.01, modelData.width)
            height: Math.max(0.01, modelData.height)
            visible: modelData.width > 0 && modelData.height > 0
            color: overlay.buttonColor
        }
    }

    MouseArea {
        objectName: "tourSpotlight"
        x: overlay.spot.x
        y: overlay.spot.y
        width: overlay.spot.width
        height: overlay.spot.height
        onClicked: {
            if (overlay.step === 4 || overlay.step === 5)
                overlay.tour.focusPressed();
            else if (overlay.step !== 2)
                overlay.tour.next();
        }
    }

    Shape {
        id: arrow

        objectName: "tourBubbleArrow"
        readonly property real baseY: placement.below ? bubble.y : bubble.y + bubble.height
        readonly property real tipY: placement.below ? baseY - 10 : baseY + 10

        ShapePath {
            fillColor: overlay.bubbleColor
            strokeColor: "transparent"
            startX: placement.arrowX - 9
            startY: arrow.baseY

            PathLine { x: placement.arrowX; y: arrow.tipY }
            PathLine { x: placement.arrowX + 9; y: arrow.baseY }
        }
    }

    Rectangle {
        id: bubble

        objectName: "tourBubble"
        x: placement.x
        y: placement.restingY + overlay.floatOffset
        width: Math.min(overlay.width - 32, 360 * overlay.s)
        height: buttons.y + 42 * overlay.s + 14 * overlay.s
        radius: 14
        color: overlay.bubbleColor
        // The bubble's own touches stay in it.
        MouseArea {
            anchors.fill: parent
        }

        PlainText {
            objectName: "tourProgress"
            x: overlay.p
            y: 13 * overlay.s
            width: bubble.width - 2 * overlay.p
            text: I18n.digits(I18n.format("tour.progress", {
                "current": String(overlay.step),
                "total": "6"
            }))
            font.pixelSize: 11 * overlay.s
            color: "#7D8598"
            wrapMode: Text.Wrap
            horizontalAlignment: I18n.isRTL ? Text.AlignRight : Text.AlignLeft
        }

        TourButton {
            objectName: "tourSkipButton"
            x: I18n.isRTL ? overlay.p : bubble.width - overlay.p - width
            // The plate stands at 3; the touch area around it may be taller.
            y: 3 * overlay.s - (height - plateHeight) / 2
            width: 78 * overlay.s
            plateHeight: 36 * overlay.s
            textScale: overlay.s
            plate: overlay.bubbleColor
            ink: overlay.buttonColor
            text: I18n.t("tour.skip")
            onClicked: overlay.tour.skip()
        }

        PlainText {
            id: message

            objectName: "tourMessage"
            x: overlay.p
            y: 43 * overlay.s
            width: bubble.width - 2 * overlay.p
            text: I18n.t("tour.step" + overlay.step)
            font.pixelSize: 14 * overlay.s
            color: "#172033"
            wrapMode: Text.Wrap
            horizontalAlignment: I18n.isRTL ? Text.AlignRight : Text.AlignLeft
        }

        Item {
            id: buttons

            readonly property real half: (bubble.width - 3 * overlay.p) / 2

            y: message.y + message.height + 14 * overlay.s
            width: bubble.width
            height: 42 * overlay.s

            TourButton {
                objectName: "tourNextButton"
                x: overlay.step === 1 || I18n.isRTL ? overlay.p : bubble.width - overlay.p - width
                anchors.verticalCenter: parent.verticalCenter
                width: overlay.step === 1 ? bubble.width - 2 * overlay.p : buttons.half
                plateHeight: 42 * overlay.s
                textScale: overlay.s
                text: I18n.t(overlay.step === 3 ? "tour.finish" : overlay.step === 6 ? "tour.start" : "tour.next")
                onClicked: overlay.tour.next()
            }

            TourButton {
                objectName: "tourPreviousButton"
                visible: overlay.step > 1
                x: I18n.isRTL ? bubble.width - overlay.p - width : overlay.p
                anchors.verticalCenter: parent.verticalCenter
                width: buttons.half
                plateHeight: 42 * overlay.s
                textScale: overlay.s
                plate: "#FFC45E"
                text: I18n.t("tour.previous")
                onClicked: overlay.tour.previous()
            }
        }
    }
}
