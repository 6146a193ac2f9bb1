import QtQuick
import Tavrin.Settings
import Tavrin.Ui

// A round plus or minus; a tap steps once and a hold repeats, as the stepper hold decides.
MouseArea {
    id: button

    property int direction: 1
    required property SettingValue model
    required property StepperHold hold
    property bool scrolling: false

    signal touched

    function stepOnce() {
        touched();
        hold.press(model, direction, mapToItem(null, width / 2, height / 2));
        hold.release(false);
    }

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: button.stepOnce()
    Keys.onEnterPressed: button.stepOnce()
    Keys.onSpacePressed: button.stepOnce()
    width: 40
    height: 40
    // Lighter while pressed, so the finger sees the step land.
    opacity: pressed ? 0.55 : 1
    onPressed: mouse => {
        touched();
        hold.press(model, direction, mapToItem(null, mouse.x, mouse.y));
    }
    onPositionChanged: mouse => hold.move(mapToItem(null, mouse.x, mouse.y), scrolling)
    onReleased: hold.release(scrolling)
    onCanceled: hold.stop()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.white
        border.width: 1
        border.color: "#D5DBE8"
    }

    Rectangle {
        anchors.centerIn: parent
        width: 14
        height: 2
        radius: 1
        color: Theme.primary
    }

    Rectangle {
        anchors.centerIn: parent
        visible: button.direction > 0
        width: 2
        height: 14
        radius: 1
        color: Theme.primary
    }

    FocusRing {
        shown: button.activeFocus
        radius: width / 2 + 3
    }
}
