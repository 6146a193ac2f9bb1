import QtQuick
import Tavrin.Ui

// The round mark of a single choice; it takes no touches, its option does.
Rectangle {
    property bool checked: false

    width: 22
    height: 22
    radius: 11
    color: Theme.white
    border.width: 2
    border.color: checked ? Theme.primary : "#A9B3C4"

    Rectangle {
        anchors.centerIn: parent
        visible: parent.checked
        width: 10
        height: 10
        radius: 5
        color: Theme.primary
    }
}
