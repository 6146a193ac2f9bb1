import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// A one-line field for names and labels, laid out in the locale's direction; typing and pasting are held to its
// characters and its limit, while a longer stored text is shown whole.
T.TextField {
    id: input

    property int accept: TextRules.Any
    property int limit: 0
    property color baseColor: Theme.white
    property color focusColor: Theme.focusedInput
    // Where the focus ring stands, and how round it is.
    property Item ringFrame: input
    property real ringRadius: 0

    signal committed

    objectName: "textInputField"
    implicitWidth: 160
    implicitHeight: 48
    padding: 6
    topPadding: 2
    bottomPadding: 6
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.bold
    font.pixelSize: 14
    color: Theme.inputInk
    selectionColor: Theme.selection
    selectedTextColor: Theme.inputInk
    selectByMouse: true
    LayoutMirroring.enabled: I18n.isRTL

    background: Rectangle {
        color: input.activeFocus ? input.focusColor : input.baseColor
    }

    onTextEdited: {
        const result = TextRules.edit(internal.kept, text, cursorPosition, accept, limit);
        if (result.text !== text) {
            text = result.text;
            cursorPosition = result.cursor;
        }
    }
    // A user's edit is reported before the change of text, so the kept text is the one before the edit.
    onTextChanged: internal.kept = text
    onAccepted: committed()
    // The paragraph follows the locale, not the first strong letter of the text.
    Component.onCompleted: ParagraphDirection.set(input, I18n.isRTL)
    onActiveFocusChanged: {
        if (activeFocus) {
            selectAll();
        } else {
            committed();
        }
    }

    // Inside the field, which stands edge to edge with others in a grid, or on the frame that a form draws around it.
    FocusRing {
        parent: input.ringFrame
        held: input.activeFocus
        reason: input.focusReason
        field: input
        gap: 0
        radius: input.ringRadius
    }

    // The template draws no placeholder of its own.
    PlainText {
        objectName: "textInputPlaceholder"
        x: input.leftPadding
        y: input.topPadding
        width: input.width - input.leftPadding - input.rightPadding
        height: input.height - input.topPadding - input.bottomPadding
        visible: input.text === "" && input.placeholderText !== ""
        text: input.placeholderText
        font: input.font
        color: input.placeholderTextColor
        horizontalAlignment: input.effectiveHorizontalAlignment
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    QtObject {
        id: internal

        property string kept
    }
}
