import QtQuick
import Tavrin.Ui

// The question mark of a card's title line; 40 points square to be easy to hit.
MouseArea {
    id: button

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: button.clicked(null)
    Keys.onEnterPressed: button.clicked(null)
    Keys.onSpacePressed: button.clicked(null)
    width: 40
    height: 40

    Icon {
        anchors.centerIn: parent
        width: 24
        height: 24
        name: "help"
        color: Theme.primary
    }

    FocusRing {
        shown: button.activeFocus
        radius: width / 2
    }
}
