import QtQuick
import QtQuick.Templates as T
import Tavrin.Platform

// The simulated phone's soft keyboard: a plain block where the keyboard covers the window. It lies above the sheets
// and takes the touches that fall on it.
Rectangle {
    id: block

    readonly property rect keyboard: Platform.keyboardRect
    readonly property rect viewport: Platform.viewport.width > 0 ? Platform.viewport
                                                                  : Qt.rect(0, 0, parent ? parent.width : 1, 1)
    // Window units per stage unit.
    readonly property real unit: parent && parent.width > 0 ? viewport.width / parent.width : 1

    objectName: "softKeyboard"
    parent: T.Overlay.overlay
    z: 3000
    visible: !Platform.isDesktop && keyboard.width > 0 && keyboard.height > 0
    // In window units, wherever the stage is drawn or panned to.
    x: (keyboard.x - viewport.x) / unit
    y: (keyboard.y - viewport.y) / unit
    width: keyboard.width / unit
    height: keyboard.height / unit
    color: "#D1D5DB"

    MouseArea {
        anchors.fill: parent
    }
}
