import QtQuick
import Tavrin.Platform
import Tavrin.Verification

// Four boxes for the one-time code, read from left to right in every layout. Pasting fills them all from the first,
// deleting steps back, and a backspace in an empty box empties the one before it. A desktop has a field in each
// box; a phone has drawn boxes over one hidden input.
Item {
    id: control

    property string prompt
    property alias text: boxes.text
    readonly property int activeIndex: boxes.activeIndex
    readonly property bool hasFocus: Platform.isDesktop ? internal.focusedCell >= 0 : shared.hasFocus
    readonly property real boxWidth: Math.max(1, (width - 24) / 4)

    signal change
    signal enter

    // The program's code, a new code request's empty one among them, is typed on from its first empty box, not from
    // where the caret or a selection stood; a box that the request disables gets the focus back when it ends.
    function setText(value) {
        boxes.text = value;
        if (hasFocus)
            focusAt(boxes.firstEmpty());
    }

    function focusAt(index) {
        if (!enabled || !visible)
            return;
        if (!Platform.isDesktop) {
            shared.focusAt(Math.max(0, Math.min(3, index)));
            return;
        }
        const cell = internal.cells[Math.max(0, Math.min(3, index))];
        if (!cell.activeFocus) {
            // The boxes walked by typing keep the ring that the keys' Tab showed.
            cell.forceActiveFocus(internal.byKeys ? Qt.ShortcutFocusReason : Qt.OtherFocusReason);
            cell.selectAll();
        }
    }

    function setFocus() {
        if (!hasFocus)
            focusAt(boxes.firstEmpty());
    }

    function clearFocus() {
        shared.clearFocus();
        for (const cell of internal.cells)
            cell.focus = false;
    }

    objectName: "loginOtpInputs"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    OtpBoxes {
        id: boxes

        onDigitsChanged: {
            if (Platform.isDesktop)
                internal.sync();
            control.change();
        }
        onFocusRequested: index => control.focusAt(index)
    }

    OtpCell {
        id: cell0

        visible: Platform.isDesktop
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

        visible: Platform.isDesktop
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

        visible: Platform.isDesktop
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

        visible: Platform.isDesktop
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

    SingleEditorOtpInput {
        id: shared

        visible: !Platform.isDesktop
        width: control.width
        height: control.height
        enabled: control.enabled
        boxes: boxes
        onEnter: control.enter()
    }

    QtObject {
        id: internal

        property bool writing: false
        property int focusedCell: -1
        // Whether the keys brought the focus into the boxes, rather than a tap.
        property bool byKeys: false
        readonly property var cells: [cell0, cell1, cell2, cell3]
        readonly property real fontSize: Math.max(18, Math.min(28, 0.48 * control.height))

        function focusChanged(box, focused) {
            if (focused) {
                const reason = cells[box].focusReason;
                if (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason || reason === Qt.MouseFocusReason)
                    byKeys = reason !== Qt.MouseFocusReason;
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
