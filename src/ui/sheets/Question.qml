import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// A small question or alert, centred over the dimmed window; only its buttons close it. From the keyboard, Tab goes
// from button to button, Enter or Space presses the one with the focus, Enter alone gives the first answer
// (acceptButton) and the back key, or Escape, the other (rejectButton). The window's HeldKeys keeps a key held down
// before the question came, such as the Enter that opened it, from answering it.
T.Popup {
    id: question

    property T.AbstractButton acceptButton: null
    property T.AbstractButton rejectButton: null
    // A question never slides out; the back key always answers it.
    readonly property bool closing: false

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
    }
    onClosed: {
        TopLayer.remove(question);
        (contentItem as FocusHold).giveBack();
    }
    Component.onDestruction: TopLayer.remove(question)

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
