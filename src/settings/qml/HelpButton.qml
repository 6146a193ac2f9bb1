import QtQuick
import Tavrin.Ui

// The question mark of a card's title line; 40 points square to be easy to hit.
MouseArea {
    width: 40
    height: 40

    Icon {
        anchors.centerIn: parent
        width: 24
        height: 24
        name: "help"
        color: Theme.primary
    }
}
