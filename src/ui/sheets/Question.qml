import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// A small question or alert, centred over the dimmed window; only its buttons close it. From the keyboard, Tab goes
// from button to button, Enter or Space presses the one with the focus, which is the first answer (acceptButton) when
// the question opens, and the back key, or Escape, gives the other (rejectButton). The window's HeldKeys keeps a key
// held down before the question came, such as the Enter that opened it, from answering it.
T.Popup {
    id: question

    property T.AbstractButton acceptButton: null
    property T.AbstractButton rejectButton: null
    // A question never slides out; the back key always answers it.
    readonly property bool closing: false

    // The answer that Enter gives is the focused button, ringed where the keys opened the question, and Tab goes on
    // from it to the other.
    function focusFirstAnswer() {
        const hold = contentItem as FocusHold;
        const enabled = acceptButton && acceptButton.visible && acceptButton.enabled;
        if (visible && enabled && hold.inside(hold.Window.activeFocusItem))
            acceptButton.forceActiveFocus(hold.returnByKeys ? Qt.ShortcutFocusReason : Qt.OtherFocusReason);
    }

    function backKey() {
        if (rejectButton)
            ButtonKeys.press(rejectButton);
        else
            close();
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)
    padding: 0

    onAboutToShow: {
        (contentItem as FocusHold).take();
        TopLayer.raise(question);
        // Once the popup has taken the focus for itself.
        firstAnswer.restart();
    }
    onClosed: {
        TopLayer.remove(question);
        (contentItem as FocusHold).giveBack();
    }
    Component.onDestruction: TopLayer.remove(question)

    Timer {
        id: firstAnswer

        interval: 0
        onTriggered: question.focusFirstAnswer()
    }

    T.Overlay.modal: Rectangle {
        color: Theme.dialogOverlay
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Theme.showEasing }
    }

    background: Panel {
        radius: 20
        color: Theme.white
    }

    // Holds the keyboard's focus while no button has it.
    contentItem: FocusHold {
        objectName: "questionFocus"
        popup: question
        Keys.onReturnPressed: ButtonKeys.press(question.acceptButton)
        Keys.onEnterPressed: ButtonKeys.press(question.acceptButton)
    }
}
