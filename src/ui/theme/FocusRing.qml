import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// The ring around the control that the keyboard's Tab reached. A tap or a click never shows it, so a finger sees the
// control as it always was.
Rectangle {
    id: ring

    // The control it rings, by default the one it stands in; its visual focus is given only by the keyboard.
    property T.Control control: parent as T.Control
    // A text field, which has no visual focus of its own, gives whether it holds the focus and why.
    property bool held: false
    property int reason: Qt.OtherFocusReason
    readonly property bool keyed: control ? control.visualFocus
                                          : held && (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason
                                                     || reason === Qt.ShortcutFocusReason)
    property bool shown: keyed || (internal.kept && control && control.activeFocus)
    property real gap: 3
    // Where a clipping list or page around the control would cut the ring off, at the end of a sheet's body or in a
    // row of tabs as high as its list, the ring stands just inside the control's edge.
    property bool inside: false

    function fit() {
        const frame = ring.parent;
        let cut = false;
        for (let at = frame ? frame.parent : null; at && !cut; at = at.parent) {
            if (!at.clip)
                continue;
            const outer = frame.mapToItem(at, -gap, -gap, frame.width + 2 * gap, frame.height + 2 * gap);
            cut = outer.x < 0 || outer.y < 0 || outer.x + outer.width > at.width || outer.y + outer.height > at.height;
        }
        inside = cut;
    }

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: inside ? 0 : -gap
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    radius: 8
    // Measured once the pages around have scrolled the control into view.
    onShownChanged: if (shown) Qt.callLater(fit)
    onKeyedChanged: if (keyed) internal.wasKeyed = true

    // A control switched off while it does its work, as a sheet's button while it saves, loses the focus and gets it
    // back when switched on again, without the keys' reason; the ring comes back with it.
    Connections {
        target: ring.control

        function onActiveFocusChanged() {
            const control = ring.control;
            if (!control.activeFocus) {
                internal.kept = internal.wasKeyed && !control.enabled;
                internal.wasKeyed = false;
            } else if (control.focusReason === Qt.MouseFocusReason) {
                internal.kept = false;
            }
        }
    }

    // Inside, on a filled control of the ring's own colour, a light line keeps it to be seen.
    Rectangle {
        visible: ring.inside
        anchors.fill: parent
        anchors.margins: ring.border.width
        color: "transparent"
        border.width: 1
        border.color: Theme.white
        radius: Math.max(0, ring.radius - ring.border.width)
    }

    QtObject {
        id: internal

        property bool wasKeyed: false
        property bool kept: false
    }
}
