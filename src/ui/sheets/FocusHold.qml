import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// The content of a sheet or a question, which holds the keyboard's focus for it: taken when it shows, so that a field
// focused the last time does not take the keys by itself; kept while it stands on top, so that Tab walks its own
// controls only and nothing behind takes the keys; given back when it closes.
Item {
    id: hold

    required property T.Popup popup
    // A leaving popup lets the focus go.
    property bool holding: popup.visible

    property Item returnFocus: null

    function inside(item) {
        for (let at = item; at; at = at.parent)
            if (at === hold.parent)
                return true;
        return false;
    }

    function take() {
        const now = Window.activeFocusItem;
        if (!inside(now))
            returnFocus = now;
        focus = true;
    }

    // Only while nothing else took the focus; an item that went away or was hidden is left alone.
    function giveBack() {
        const item = returnFocus;
        returnFocus = null;
        const now = Window.activeFocusItem;
        if (item && item.visible && item.enabled && (!now || now === Window.contentItem || inside(now)))
            item.forceActiveFocus();
    }

    function reclaim() {
        const now = Window.activeFocusItem;
        if (holding && now && !inside(now) && TopLayer.top() === popup)
            forceActiveFocus();
    }

    focus: true

    Connections {
        target: hold.Window.window

        function onActiveFocusItemChanged() {
            if (hold.holding)
                later.restart();
        }
    }

    // Later, so that whatever moved the focus away has finished first.
    Timer {
        id: later

        interval: 0
        onTriggered: hold.reclaim()
    }
}
