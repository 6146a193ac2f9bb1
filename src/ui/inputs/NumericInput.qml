import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// A number field: reads back Latin digits, shows Persian digits in right-to-left layouts while the user types,
// keeps the caret where the user left it, and holds typing and pasting to its characters and its limit.
T.TextField {
    id: input

    property int accept: TextRules.Decimal
    // Characters the user may type; a longer value set by the program stays whole.
    property int limit: 5
    property color baseColor: Theme.white
    // Whether typed digits turn into the layout's own while the user types; otherwise typing is only filtered.
    property bool showsOwnDigits: true
    // The text with Latin digits and "." for the Arabic decimal separator.
    // Set at each change of the text, not bound, so that a handler of its change may put another text back (a refused
    // value) without a loop of bindings.
    readonly property alias value: internal.value

    // Enter, or the focus leaving the field.
    signal committed

    function setValue(newValue) {
        const shown = TextRules.displayed(TextRules.normalized(newValue === undefined || newValue === null ? "" : String(newValue)),
                                          I18n.isRTL);
        if (shown !== text)
            text = shown;
    }

    objectName: "numericInput"
    implicitWidth: 80
    implicitHeight: 48
    padding: 4
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    font.family: I18n.boldFont
    font.pixelSize: 14
    color: Theme.inputInk
    selectionColor: Theme.selection
    selectedTextColor: Theme.inputInk
    inputMethodHints: accept === TextRules.Digits ? GridNumericKeyboard.inputHints : GridNumericKeyboard.decimalHints
    selectByMouse: true

    background: Rectangle {
        color: input.activeFocus ? Theme.focusedInput : input.baseColor
    }

    onTextEdited: {
        const result = TextRules.edit(internal.kept, text, cursorPosition, accept, limit);
        const shown = showsOwnDigits ? TextRules.displayed(TextRules.normalized(result.text), I18n.isRTL) : result.text;
        if (shown !== text) {
            text = shown;
            cursorPosition = Math.min(result.cursor, text.length);
        }
    }
    // A user's edit is reported before the change of text, so the kept text is the one before the edit.
    Component.onCompleted: internal.value = TextRules.normalized(text)
    onTextChanged: {
        internal.kept = text;
        internal.value = TextRules.normalized(text);
    }
    onAccepted: committed()
    onActiveFocusChanged: {
        if (activeFocus)
            selectAll();
        else
            committed();
    }

    // Inside the field, which stands edge to edge with others in a grid.
    FocusRing {
        held: input.activeFocus
        reason: input.focusReason
        field: input
        gap: 0
        radius: 0
    }

    QtObject {
        id: internal

        property string kept
        property string value
    }
}
