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
    // Whether the keys had brought the focus there, so that its ring shows again when it comes back.
    property bool returnByKeys: false

    // Whether the keys brought the focus to the item, which then shows its ring.
    function byKeys(item) {
        const reason = item ? item.focusReason : undefined;
        return reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason || reason === Qt.ShortcutFocusReason;
    }

    function inside(item) {
        for (let at = item; at; at = at.parent)
            if (at === hold.parent)
                return true;
        return false;
    }

    function take() {
        const now = Window.activeFocusItem;
        if (!inside(now)) {
            returnFocus = now;
            returnByKeys = byKeys(now);
        }
        focus = true;
    }

    // Only while nothing else took the focus; an item that went away or was hidden is left alone.
    function giveBack() {
        const item = returnFocus;
        returnFocus = null;
        const now = Window.activeFocusItem;
        if (item && item.visible && item.enabled && (!now || now === Window.contentItem || inside(now)))
            // Not as by Tab, which would send a grid's cell on to the grid's first.
            item.forceActiveFocus(returnByKeys ? Qt.ShortcutFocusReason : Qt.OtherFocusReason);
    }

    function reclaim() {
        const now = Window.activeFocusItem;
        if (!holding || !now || inside(now) || TopLayer.top() !== popup)
            return;
        // Where there was no control to give back to, or it has gone, as a row of the menu that opened the sheet and
        // closed, the focus goes back to where the window took it meanwhile, the menu's button.
        if (!returnFocus || !returnFocus.visible || returnFocus === Window.contentItem) {
            returnFocus = now;
            returnByKeys = byKeys(now);
        }
        forceActiveFocus();
    }

    // A control hidden while it has the focus keeps it and the keys, unseen, as a step of the sheet that gave way to
    // the next: the focus goes on to the next control on show, with its ring where the keys had brought it.
    function moveOnFromHidden() {
        const now = Window.activeFocusItem;
        if (!holding || !now || now.visible || now === hold || !inside(now))
            return;
        const next = now.nextItemInFocusChain(true);
        if (next && next !== now && next.visible && inside(next))
            next.forceActiveFocus(byKeys(now) ? Qt.ShortcutFocusReason : Qt.OtherFocusReason);
        else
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

    Connections {
        target: hold.holding ? hold.Window.activeFocusItem : null
        ignoreUnknownSignals: true

        function onVisibleChanged() {
            hiddenLater.restart();
        }
    }

    Timer {
        id: hiddenLater

        interval: 0
        onTriggered: hold.moveOnFromHidden()
    }

    // Later, so that whatever moved the focus away has finished first.
    Timer {
        id: later

        interval: 0
        onTriggered: hold.reclaim()
    }
}
