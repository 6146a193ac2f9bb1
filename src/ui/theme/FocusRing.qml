import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// The ring around the control that the keyboard's Tab reached. A tap or a click never shows it, so a finger sees the
// control as it always was.
Rectangle {
    // The control it rings, by default the one it stands in; its visual focus is given only by the keyboard.
    property T.Control control: parent as T.Control
    // A text field, which has no visual focus of its own, gives whether it holds the focus and why.
    property bool held: false
    property int reason: Qt.OtherFocusReason
    property bool shown: control ? control.visualFocus
                                 : held && (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason
                                            || reason === Qt.ShortcutFocusReason)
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
