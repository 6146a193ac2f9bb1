import QtQuick
import Tavrin.Ui
import Tavrin.Service

// Four boxes for the one-time code, read from left to right in every layout. Pasting fills them all from the first,
// deleting steps back, and a backspace in an empty box empties the one before it.
Item {
    id: control

    property string prompt
    property alias text: boxes.text
    readonly property int activeIndex: boxes.activeIndex
    readonly property bool hasFocus: internal.focusedCell >= 0
    readonly property real boxWidth: Math.max(1, (width - 24) / 4)

    signal change
    signal enter

    function setText(value) {
        boxes.text = value;
    }

    function focusAt(index) {
        if (!enabled || !visible)
            return;
        const cell = cells.itemAt(Math.max(0, Math.min(3, index)));
        if (cell && !cell.activeFocus) {
            cell.forceActiveFocus();
            cell.selectAll();
        }
    }

    function setFocus() {
        if (!hasFocus)
            focusAt(boxes.firstEmpty());
    }

    function clearFocus() {
        for (let i = 0; i < 4; ++i) {
            const cell = cells.itemAt(i);
            if (cell)
                cell.focus = false;
        }
    }

    objectName: "loginOtpInputs"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    OtpBoxes {
        id: boxes

        onDigitsChanged: {
            internal.sync();
            control.change();
        }
        onFocusRequested: index => control.focusAt(index)
    }

    Repeater {
        id: cells

        model: 4

        NumericInput {
            id: cell

            required property int index

            objectName: "loginOtpDigit" + index
            x: index * (control.boxWidth + 8)
            width: control.boxWidth
            height: control.height
            accept: TextRules.Digits
            limit: 0
            enabled: control.enabled
            font.family: Theme.bold
            font.pixelSize: Math.max(18, Math.min(28, 0.48 * control.height))
            color: Theme.ink
            topPadding: 4
            bottomPadding: 4
            leftPadding: 2
            rightPadding: 2

            background: Panel {
                radius: 8
                color: cell.activeFocus ? "#F0F2FC" : "#E3E3E3"
                borderWidth: cell.activeFocus ? 1 : 0.6
                borderColor: cell.activeFocus ? Theme.primary : "#D3D3D3"
            }

            onValueChanged: {
                if (!internal.writing)
                    boxes.edited(index, value);
            }
            onActiveFocusChanged: {
                if (activeFocus) {
                    boxes.activeIndex = index;
                    internal.focusedCell = index;
                } else if (internal.focusedCell === index) {
                    internal.focusedCell = -1;
                }
            }
            onAccepted: control.enter()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Backspace && cell.text === "") {
                    boxes.emptyBackspace(index);
                    event.accepted = true;
                }
            }
        }
    }

    QtObject {
        id: internal

        property bool writing: false
        property int focusedCell: -1

        function sync() {
            writing = true;
            for (let i = 0; i < 4; ++i) {
                const cell = cells.itemAt(i);
                if (cell)
                    cell.setValue(boxes.digits[i]);
            }
            writing = false;
        }
    }
}
