import QtQuick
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
        const cell = internal.cells[Math.max(0, Math.min(3, index))];
        if (!cell.activeFocus) {
            cell.forceActiveFocus();
            cell.selectAll();
        }
    }

    function setFocus() {
        if (!hasFocus)
            focusAt(boxes.firstEmpty());
    }

    function clearFocus() {
        for (const cell of internal.cells)
            cell.focus = false;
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

    OtpCell {
        id: cell0

        box: 0
        x: 0 * (control.boxWidth + 8)
        width: control.boxWidth
        height: control.height
        enabled: control.enabled
        writing: internal.writing
        font.pixelSize: internal.fontSize
        onEdited: (box, value) => boxes.edited(box, value)
        onEmptyBackspace: box => boxes.emptyBackspace(box)
        onActiveFocusChanged: internal.focusChanged(box, activeFocus)
        onAccepted: control.enter()
    }

    OtpCell {
        id: cell1

        box: 1
        x: 1 * (control.boxWidth + 8)
        width: control.boxWidth
        height: control.height
        enabled: control.enabled
        writing: internal.writing
        font.pixelSize: internal.fontSize
        onEdited: (box, value) => boxes.edited(box, value)
        onEmptyBackspace: box => boxes.emptyBackspace(box)
        onActiveFocusChanged: internal.focusChanged(box, activeFocus)
        onAccepted: control.enter()
    }

    OtpCell {
        id: cell2

        box: 2
        x: 2 * (control.boxWidth + 8)
        width: control.boxWidth
        height: control.height
        enabled: control.enabled
        writing: internal.writing
        font.pixelSize: internal.fontSize
        onEdited: (box, value) => boxes.edited(box, value)
        onEmptyBackspace: box => boxes.emptyBackspace(box)
        onActiveFocusChanged: internal.focusChanged(box, activeFocus)
        onAccepted: control.enter()
    }

    OtpCell {
        id: cell3

        box: 3
        x: 3 * (control.boxWidth + 8)
        width: control.boxWidth
        height: control.height
        enabled: control.enabled
        writing: internal.writing
        font.pixelSize: internal.fontSize
        onEdited: (box, value) => boxes.edited(box, value)
        onEmptyBackspace: box => boxes.emptyBackspace(box)
        onActiveFocusChanged: internal.focusChanged(box, activeFocus)
        onAccepted: control.enter()
    }

    QtObject {
        id: internal

        property bool writing: false
        property int focusedCell: -1
        readonly property var cells: [cell0, cell1, cell2, cell3]
        readonly property real fontSize: Math.max(18, Math.min(28, 0.48 * control.height))

        function focusChanged(box, focused) {
            if (focused) {
                boxes.activeIndex = box;
                focusedCell = box;
            } else if (focusedCell === box) {
                focusedCell = -1;
            }
        }

        function sync() {
            writing = true;
            for (let i = 0; i < 4; ++i) {
                cells[i].setValue(boxes.digits[i]);
            }
            writing = false;
        }
    }
}
