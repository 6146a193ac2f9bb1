import QtQuick
import Tavrin.Settings
import Tavrin.Ui
import Tavrin.Localization

// Minus, the value with its unit, and plus. A tap on the value opens the inline editor in its place; what is typed
// is saved as it is typed and stays as typed, and the held value shows again when the editor closes, or in the open
// editor when a step or a change of unit moves it.
Item {
    id: control

    required property SettingValue model
    required property SettingsPage page
    required property StepperHold hold
    required property KeyboardAccessory accessory
    property bool scrolling: false
    readonly property bool editing: page.editing === model
    property string typedText
    property bool typing: false
    readonly property string unitText: model.area ? I18n.t("settings.unit.squareMeterShort")
                                                  : (page.millimetres ? "mm" : "cm")
    // The text that the value box holds: the typed one while editing.
    readonly property string shownText: editing ? typedText : model.text
    readonly property real unitWidth: unitMetrics.advanceWidth + 6
    readonly property real freeWidth: Math.max(20, width - 98 - unitWidth - 3)
    readonly property real fontSize: model.fontSize(freeWidth, valueMetrics.advanceWidth)
    readonly property real valueWidth: Math.min(freeWidth, fittedMetrics.advanceWidth + 6)

    function showHeld() {
        editor.text = model.text;
        typedText = editor.text;
    }

    TextMetrics {
        id: unitMetrics

        font.family: I18n.boldFont2
        font.pixelSize: 11
        text: control.unitText
    }

    TextMetrics {
        id: valueMetrics

        font.family: I18n.boldFont2
        font.pixelSize: 15
        text: control.shownText
    }

    TextMetrics {
        id: fittedMetrics

        font.family: I18n.boldFont2
        font.pixelSize: control.fontSize
        text: control.shownText
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "#F3F5FA"
    }

    // Minus at the start and plus at the end: plus sits at the left in right-to-left layouts.
    StepperButton {
        objectName: control.objectName + "Minus"
        anchors.left: parent.left
        anchors.leftMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        direction: -1
        model: control.model
        hold: control.hold
        scrolling: control.scrolling
        onTouched: control.page.commitTyped()
    }

    StepperButton {
        objectName: control.objectName + "Plus"
        anchors.right: parent.right
        anchors.rightMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        direction: 1
        model: control.model
        hold: control.hold
        scrolling: control.scrolling
        onTouched: control.page.commitTyped()
    }

    // The value and its unit stand as one centred group, the unit on the right in both directions.
    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        MouseArea {
            id: valueBox

            objectName: control.objectName + "Value"
            x: (control.width - control.valueWidth - 3 - control.unitWidth) / 2
            width: control.valueWidth
            height: parent.height
            enabled: !control.editing
            // A finger that wanders more than 14 points from where it came down is no tap.
            property point pressedAt
            property bool wandered: false
            onPressed: mouse => {
                pressedAt = Qt.point(mouse.x, mouse.y);
                wandered = false;
            }
            onPositionChanged: mouse => {
                const slop = control.hold.slop;
                if (Math.abs(mouse.x - pressedAt.x) > slop || Math.abs(mouse.y - pressedAt.y) > slop)
                    wandered = true;
            }
            onClicked: {
                if (control.scrolling || wandered)
                    return;
                control.hold.stop();
                control.page.editing = control.model;
            }
            // Tab reaches the value and Enter or Space opens its editor, as a tap does.
            activeFocusOnTab: true
            Keys.onReturnPressed: control.page.editing = control.model
            Keys.onEnterPressed: control.page.editing = control.model
            Keys.onSpacePressed: control.page.editing = control.model

            FocusRing {
                shown: valueBox.activeFocus
            }

            PlainText {
                objectName: control.objectName + "Text"
                anchors.fill: parent
                visible: !control.editing
                text: control.model.text
                font.family: I18n.boldFont2
                font.pixelSize: control.fontSize
                color: Theme.heading
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
            }
        }

        PlainText {
            x: valueBox.x + valueBox.width + 3
            width: control.unitWidth
            height: parent.height
            text: control.unitText
            font.family: I18n.boldFont2
            font.pixelSize: 11
            color: Theme.muted
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }

        // Focus that comes straight back keeps the editor open.
        Timer {
            id: release

            interval: 0
            onTriggered: {
                if (control.editing && !editor.activeFocus)
                    control.page.editing = null;
            }
        }

        NumericInput {
            id: editor

            objectName: control.editing ? "settingsNumericValue" : ""
            x: valueBox.x
            y: (parent.height - 36) / 2
            width: valueBox.width
            height: 36
            visible: control.editing
            leftPadding: 2
            rightPadding: 2
            topPadding: 0
            bottomPadding: 0
            font.family: I18n.boldFont2
            font.pixelSize: control.fontSize
            horizontalAlignment: TextInput.AlignRight
            EnterKey.type: Qt.EnterKeyDone
            baseColor: "#F3F5FA"
            limit: 5
            accept: TextRules.SettingNumber
            showsOwnDigits: false
            onTextEdited: {
                control.typing = true;
                control.typedText = text;
                control.model.enter(text);
                control.typing = false;
            }
            onAccepted: control.page.editing = null
            onActiveFocusChanged: if (!activeFocus) release.restart()
            Component.onCompleted: control.accessory.watch(this)
        }

        Connections {
            target: control

            function onEditingChanged() {
                if (control.editing) {
                    control.showHeld();
                    editor.forceActiveFocus();
                } else if (editor.activeFocus) {
                    editor.focus = false;
                }
            }
        }

        Connections {
            target: control.model

            function onChanged() {
                if (control.editing && !control.typing)
                    control.showHeld();
            }
        }

        Connections {
            target: control.page

            function onCommitting() {
                if (control.editing)
                    control.showHeld();
            }
        }
    }
}
