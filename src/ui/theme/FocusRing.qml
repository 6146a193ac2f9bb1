import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// The ring around the control that the keyboard's Tab reached. A tap or a click never shows it, so a finger sees the
// control as it always was.
Rectangle {
    id: ring

    // The control it rings, by default the one it stands in; its visual focus is given only by the keyboard.
    property T.Control control: parent as T.Control
    // A text field, which has no visual focus of its own, gives whether it holds the focus and why, and itself, so
    // that the ring knows when its work switches it off.
    property bool held: false
    property int reason: Qt.OtherFocusReason
    property Item field: null
    readonly property bool keyed: control ? control.visualFocus
                                          : held && (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason
                                                     || reason === Qt.ShortcutFocusReason)
    property bool shown: keyed || (internal.kept && (control ? control.activeFocus : held))
    property real gap: 3
    // Where a clipping list or page around the control would cut the ring off, at the end of a sheet's body or in a
    // row of tabs as high as its list, the ring stands on the control's own edge on that side, whole.
    property bool insideTop: false
    property bool insideBottom: false
    property bool insideLeft: false
    property bool insideRight: false
    readonly property bool inside: insideTop || insideBottom || insideLeft || insideRight

    function fit() {
        const frame = ring.parent;
        let top = false, bottom = false, left = false, right = false;
        for (let at = frame ? frame.parent : null; at; at = at.parent) {
            if (!at.clip)
                continue;
            const outer = frame.mapToItem(at, -gap, -gap, frame.width + 2 * gap, frame.height + 2 * gap);
            top = top || outer.y < 0;
            bottom = bottom || outer.y + outer.height > at.height;
            left = left || outer.x < 0;
            right = right || outer.x + outer.width > at.width;
        }
        insideTop = top;
        insideBottom = bottom;
        insideLeft = left;
        insideRight = right;
    }

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    anchors.topMargin: insideTop ? 0 : anchors.margins
    anchors.bottomMargin: insideBottom ? 0 : anchors.margins
    anchors.leftMargin: insideLeft ? 0 : anchors.margins
    anchors.rightMargin: insideRight ? 0 : anchors.margins
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    radius: 8
    // Measured once the pages around have scrolled the control into view.
    onShownChanged: if (shown) measure.restart()
    onKeyedChanged: if (keyed) internal.wasKeyed = true

    // A control or field switched off while it does its work, as a sheet's button while it saves or the report's text
    // while it is sent, loses the focus and gets it back when switched on again, without the keys' reason; the ring
    // comes back with it.
    Connections {
        target: ring.control

        function onActiveFocusChanged() {
            internal.focusChanged(ring.control.activeFocus, ring.control.enabled, ring.control.focusReason);
        }
    }

    Connections {
        target: ring.control ? null : ring.field

        function onActiveFocusChanged() {
            internal.focusChanged(ring.field.activeFocus, ring.field.enabled, ring.reason);
        }
    }

    Timer {
        id: measure

        interval: 0
        onTriggered: ring.fit()
    }

    QtObject {
        id: internal

        property bool wasKeyed: false
        property bool kept: false

        function focusChanged(focused, enabled, reason) {
            if (!focused) {
                // Again at a second work, while the ring still stands from the first.
                kept = (wasKeyed || kept) && !enabled;
                wasKeyed = false;
            } else if (reason === Qt.MouseFocusReason) {
                kept = false;
            }
        }
    }
}
