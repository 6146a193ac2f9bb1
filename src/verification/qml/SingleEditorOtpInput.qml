import QtQuick
import Tavrin.Platform
import Tavrin.Verification
import Tavrin.Ui

// A phone's code input: four drawn boxes and one hidden input that takes all typing, so that the soft keyboard
// stays up while the user moves from box to box.
Item {
    id: control

    required property OtpBoxes boxes
    readonly property string prefix: Platform.isIOS ? "" : "\u200B"
    readonly property bool hasFocus: editor.activeFocus
    readonly property real boxWidth: Math.max(1, (width - 24) / 4)

    signal enter

    function focusAt(index) {
        if (!enabled || !visible || !parent || !parent.visible)
            return;
        boxes.activeIndex = index;
        sync();
        editor.forceActiveFocus();
        editor.select(prefix.length, editor.text.length);
    }

    function clearFocus() {
        editor.focus = false;
    }

    function sync() {
        editor.text = prefix + boxes.digits[boxes.activeIndex];
        editor.select(prefix.length, editor.text.length);
    }

    objectName: "loginOtpSharedInput"

    Connections {
        target: control.boxes

        function onDigitsChanged() {
            control.sync();
        }

        function onActiveIndexChanged() {
            control.sync();
        }
    }

    OtpBox {
        box: 0
        x: 0
        width: control.boxWidth
        height: control.height
        digit: control.boxes.digits[0]
        active: editor.activeFocus && control.boxes.activeIndex === 0
        onTapped: index => control.focusAt(index)
    }

    OtpBox {
        box: 1
        x: control.boxWidth + 8
        width: control.boxWidth
        height: control.height
        digit: control.boxes.digits[1]
        active: editor.activeFocus && control.boxes.activeIndex === 1
        onTapped: index => control.focusAt(index)
    }

    OtpBox {
        box: 2
        x: 2 * (control.boxWidth + 8)
        width: control.boxWidth
        height: control.height
        digit: control.boxes.digits[2]
        active: editor.activeFocus && control.boxes.activeIndex === 2
        onTapped: index => control.focusAt(index)
    }

    OtpBox {
        box: 3
        x: 3 * (control.boxWidth + 8)
        width: control.boxWidth
        height: control.height
        digit: control.boxes.digits[3]
        active: editor.activeFocus && control.boxes.activeIndex === 3
        onTapped: index => control.focusAt(index)
    }

    TextInput {
        id: editor

        objectName: "loginOtpNativeInput"
        x: control.boxes.activeIndex * (control.boxWidth + 8) + Math.max(0, control.boxWidth - 6)
        y: Math.max(0, control.height - 6)
        width: 1
        height: 1
        enabled: control.enabled
        color: "#F0F2FC"
        font.pixelSize: 1
        cursorVisible: false
        inputMethodHints: GridNumericKeyboard.numberHints(false)
        EnterKey.type: Qt.EnterKeyGo
        onTextEdited: control.boxes.typed(text, control.prefix)
        onAccepted: control.enter()
        onActiveFocusChanged: {
            if (activeFocus)
                select(control.prefix.length, text.length);
        }
        // On a phone without the invisible prefix a backspace in an empty box changes no text.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Backspace && text === "") {
                control.boxes.emptyBackspace(control.boxes.activeIndex);
                event.accepted = true;
            }
        }
    }
}
