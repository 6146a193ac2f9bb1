import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Ui

// The bar over the iPhone's decimal keypad, which has no return key: its button presses Enter on the watched
// input being edited. Elsewhere it never shows. A screen keeps one and watches its numeric inputs.
Item {
    id: accessory

    property string labelKey: "common.next"
    property var watched: []
    // Every numeric input inside it is watched too, as grids make and recycle them.
    property Item scope: null
    readonly property bool supported: GridNumericKeyboard.type === "decimalpad"
    readonly property var focused: {
        const item = Window.activeFocusItem;
        if (!item || !item.enabled || !item.visible)
            return null;
        return watched.indexOf(item) >= 0 || inScope(item) ? item : null;
    }
    // The input that was being edited when a finger came down on the button: the bar stays, and the button
    // presses Enter there, even when the focus has left it meanwhile.
    property Item held: null
    readonly property var target: held && held.enabled && held.visible ? held : focused

    function inScope(item) {
        if (!scope || item.inputMethodHints !== GridNumericKeyboard.inputHints)
            return false;
        for (let up = item.parent; up; up = up.parent)
            if (up === scope)
                return true;
        return false;
    }
    readonly property rect viewport: Platform.viewport.width > 0 ? Platform.viewport
                                                                 : Qt.rect(0, 0, parent ? parent.width : 0,
                                                                           parent ? parent.height : 0)
    readonly property rect keyboard: parent ? SheetMotion.keyboardOnStage(Platform.keyboardRect, viewport,
                                                                          parent.width, parent.height)
                                            : Qt.rect(0, 0, 0, 0)
    readonly property bool shown: supported && target !== null && keyboard.y >= 44 && keyboard.width >= 120

    // Inputs are held only while they exist; watching one twice changes nothing.
    function watch(input) {
        if (!supported || !input || watched.indexOf(input) >= 0)
            return;
        watched = watched.filter(item => item !== null).concat([input]);
    }

    // It sits above everything, sheets included, once its screen is in a window.
    readonly property var host: Window.window
    onHostChanged: if (host && parent !== T.Overlay.overlay) parent = T.Overlay.overlay

    objectName: "gridKeyboardAccessory"
    z: 2000
    visible: shown
    x: keyboard.x
    y: keyboard.y - 44
    width: keyboard.width
    height: 44

    Timer {
        id: release

        interval: 0
        onTriggered: accessory.held = null
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }

    T.AbstractButton {
        objectName: "gridKeyboardNext"
        x: Math.max(0, parent.width - width - 12)
        width: 100
        height: 44
        // The input keeps the focus while the button is touched.
        focusPolicy: Qt.NoFocus
        onPressed: accessory.held = accessory.focused
        // Cleared once the click, which comes after the release, has been handled.
        onPressedChanged: if (!pressed) release.start()
        onClicked: {
            // Taken before the hold ends: without it the bar would already count as gone when the focus left.
            const input = accessory.target;
            const shown = accessory.shown;
            accessory.held = null;
            if (input && shown)
                input.accepted();
        }

        contentItem: PlainText {
            text: I18n.t(accessory.labelKey)
            font.family: I18n.boldFont2
            font.pixelSize: 15
            color: Theme.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
