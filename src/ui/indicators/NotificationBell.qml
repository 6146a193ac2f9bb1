import QtQuick
import Tavrin.Platform
import Tavrin.Ui

// The bell of the notifications button: a halo behind it pulses while something is unread, and only while the
// bell is shown and the application is in front.
Item {
    id: bell

    property bool unread: false
    readonly property bool pulsing: pulse.running

    function setUnread(flag) {
        unread = flag;
    }

    objectName: unread ? "notifBlue" : "notifRead"
    implicitWidth: 22
    implicitHeight: 22

    // One halo and one bell in every state: only the pulse tells that something is unread.
    Rectangle {
        id: halo

        objectName: "notificationUnreadHalo"
        x: -11
        y: -11
        width: 44
        height: 44
        radius: 22
        color: Qt.rgba(0.27, 0.31, 0.75, 0.18)
        visible: bell.visible && Platform.active
    }

    Icon {
        objectName: "notificationBellGlyph"
        anchors.fill: parent
        name: "bell"
        color: Theme.indigo
    }

    SequentialAnimation {
        id: pulse

        running: bell.unread && bell.visible && Platform.active && bell.Window.window !== null
        loops: Animation.Infinite
        onRunningChanged: {
            halo.scale = running ? 0.55 : 1;
            halo.opacity = running ? 0.35 : 1;
        }

        ParallelAnimation {
            NumberAnimation { target: halo; property: "scale"; from: 0.55; to: 1; duration: 900; easing.type: Theme.pulseEasing }
            NumberAnimation { target: halo; property: "opacity"; from: 0.35; to: 1; duration: 900; easing.type: Theme.pulseEasing }
        }
        ParallelAnimation {
            NumberAnimation { target: halo; property: "scale"; from: 1; to: 0.55; duration: 900; easing.type: Theme.pulseEasing }
            NumberAnimation { target: halo; property: "opacity"; from: 1; to: 0.35; duration: 900; easing.type: Theme.pulseEasing }
        }
    }
}
