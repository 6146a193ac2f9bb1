import QtQuick
import QtQuick.Controls
import Tavrin.Localization
import Tavrin.Platform

// A short message that fades in, is held and fades out, above the sheets. Each screen owns one.
Item {
    id: toast

    property string text
    // From the bottom of the window to the toast's lower edge.
    property real bottomMargin: 82
    // Wraps at this width; with 0 it keeps one line while that fits the window.
    property real wrapWidth: 0
    // A line longer than the window would run off it: such a text wraps at the window's width.
    readonly property real widest: wrapWidth > 0 ? wrapWidth : parent ? Math.max(180, parent.width - 24) : Infinity
    property alias font: label.font
    // The highest the toast stands.
    property real topLimit: 8
    // Centred to whole pixels; with a left limit, centred as it falls and never nearer the left edge than that.
    property real leftLimit: -1
    // The room above the text; 10 below it.
    property real topPadding: 10
    // A new message fades in from where the toast stands instead of from transparent.
    property bool fadesFromCurrent: false
    readonly property bool showing: visible
    // Once shown it stays on the pop-up layer, hidden between messages; whoever waits for a clear layer counts it.
    readonly property bool keptOnLayer: parent === Overlay.overlay

    function showToast(seconds) {
        held.duration = 1000 * (seconds === undefined ? 1 : seconds);
        begin(full);
    }

    // Stays until the next message.
    function showPersistent() {
        begin(persistent);
    }

    function hideToast(seconds) {
        stopAll();
        delay.duration = 1000 * (seconds || 0);
        later.start();
    }

    function begin(sequence) {
        stopAll();
        const layer = Overlay.overlay;
        if (layer && parent !== layer)
            parent = layer;
        if (!fadesFromCurrent || !visible)
            opacity = 0;
        visible = true;
        sequence.start();
    }

    // Gone at once, without its fade, as when the shell clears every popup.
    function withdraw() {
        stopAll();
        finish();
    }

    function stopAll() {
        full.stop();
        persistent.stop();
        later.stop();
    }

    function finish() {
        visible = false;
        opacity = 0;
    }

    objectName: "toast"
    visible: false
    opacity: 0
    z: 1000
    width: bubble.width
    height: bubble.height
    x: !parent ? 0 : leftLimit >= 0 ? Math.max(leftLimit, (parent.width - width) / 2) : Math.round((parent.width - width) / 2)
    // On a whole pixel, as x, so that its text is drawn sharp.
    y: parent ? Math.round(Math.max(topLimit, parent.height - bottomMargin - height)) : 0

    // The shadowed panel picture, nine-sliced: its corners keep their size, its middle stretches.
    BorderImage {
        id: bubble

        objectName: "toastPanel"
        width: label.width + 32
        height: label.height + toast.topPadding + 10
        source: "qrc:/pictures/toastPanel.svg"
        border.left: 10
        border.top: 10
        border.right: 10
        border.bottom: 10

        PlainText {
            id: label

            objectName: "toastLabel"
            x: 16
            y: toast.topPadding
            width: Math.min(implicitWidth, toast.widest - 32)
            text: toast.text
            color: Theme.white
            font.family: I18n.regularFont
            font.pixelSize: 15
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // Away from the application, the message waits where it stands and goes on when the user is back.
    Connections {
        target: Platform

        function onSuspendedChanged() {
            for (const animation of [full, persistent, later]) {
                if (Platform.suspended && animation.running)
                    animation.pause();
                else if (!Platform.suspended && animation.paused)
                    animation.resume();
            }
        }
    }

    SequentialAnimation {
        id: full

        NumberAnimation { target: toast; property: "opacity"; to: 1; duration: Theme.fade }
        PauseAnimation { id: held; duration: 1000 }
        NumberAnimation { target: toast; property: "opacity"; to: 0; duration: Theme.fade }
        ScriptAction { script: toast.finish() }
    }

    NumberAnimation {
        id: persistent

        target: toast
        property: "opacity"
        to: 1
        duration: Theme.fade
    }

    SequentialAnimation {
        id: later

        PauseAnimation { id: delay; duration: 0 }
        NumberAnimation { target: toast; property: "opacity"; to: 0; duration: Theme.fade }
        ScriptAction { script: toast.finish() }
    }
}
