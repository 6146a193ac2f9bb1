import QtQuick
import Tavrin.Ui

// The ring around the control that the keyboard's Tab reached. A tap or a click never shows it, so a finger sees the
// control as it always was.
Rectangle {
    // A control tells it by its visual focus, which only the keyboard gives.
    property bool shown: parent ? parent["visualFocus"] === true : false
    property real gap: 3

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    radius: 8
}
