import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// Asks for the name and the kind of a new project. The screen saves; a failed save leaves the sheet as it was.
BottomSheet {
    id: sheet

    readonly property string name: nameField.text
    readonly property bool barProject: barKind.checked
    property bool submitting: false
    property string namePrompt

    signal submitted(string name, bool barProject)

    // After a failed save: the sheet may be sent again.
    function failed() {
        submitting = false;
    }
    function submit() {
        if (submitting || !opened || nameField.text === "")
            return;
        submitting = true;
        nameField.focus = false;
        // The field gives up its focus, and the soft keyboard closes, before the database work.
        pendingSave.start();
    }

    objectName: "addProjectSheet"
    title: I18n.t("projects.add.sheetTitle")
    followKeyboard: true
    keyboardGlide: 220
    margin: 20
    handleY: 10
    titleY: 22
    titleHeight: 26
    titleSize: 13
    headerHeight: 48
    bodySpacing: 0
    footerGap: 12
    footerBottom: 33
    keyboardFooterBottom: 12
    scrollsToEndOnKeyboard: false
    dragStripHeight: 56
    dragFloor: 75
    onLeaving: {
        submitting = false;
        pendingSave.stop();
    }

    Timer {
        id: pendingSave

        interval: 0
        onTriggered: {
            if (sheet.submitting && sheet.opened && !sheet.closing)
                sheet.submitted(nameField.text, barKind.checked);
        }
    }

    // The back key closes the sheet before it reaches the screen.
    Shortcut {
        sequences: ["Escape", "Back"]
        enabled: sheet.opened && !sheet.closing
        onActivated: sheet.dismiss()
    }

    PlainText {
        x: 16 - sheet.margin
        width: sheet.width - 32
        height: 28
        text: I18n.t("projects.add.sheetSubtitle")
        font.pixelSize: 12
        color: Theme.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        width: parent.width
        height: 14
    }

    Item {
        width: parent.width
        height: 60

        Panel {
            id: nameFrame

            anchors.fill: parent
            radius: 10
            color: Theme.white
            borderColor: "#4659C7"
            borderWidth: nameField.activeFocus ? 1 : 0
        }

        TextInputField {
            id: nameField

            objectName: "addProjectName"
            anchors.fill: parent
            // The field mirrors itself in right to left, so the icon's room comes to the right there.
            anchors.leftMargin: 46
            anchors.rightMargin: 12
            accept: TextRules.Label
            limit: 40
            EnterKey.type: Qt.EnterKeyGo
            padding: 0
            topPadding: 0
            bottomPadding: 0
            baseColor: "transparent"
            focusColor: "transparent"
            ringFrame: nameFrame
            ringRadius: 10
            // Mirrored to the right in right-to-left layouts.
            horizontalAlignment: TextInput.AlignLeft
            font.family: I18n.boldFont
            font.pixelSize: 16
            color: "#26334B"
            onAccepted: sheet.submit()

            PlainText {
                objectName: "addProjectNamePrompt"
                anchors.fill: parent
                visible: nameField.text === ""
                text: sheet.namePrompt
                font.family: I18n.boldFont
                font.pixelSize: 13
                color: "#8B96A8"
                horizontalAlignment: I18n.isRTL ? Text.AlignRight : Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }

        Icon {
            x: I18n.isRTL ? parent.width - 37 : 15
            y: 19
            width: 22
            height: 22
            name: "edit"
            color: "#8B96A8"
        }
    }

    Item {
        width: parent.width
        height: 10
    }

    Item {
        width: parent.width
        height: 54

        T.ButtonGroup {
            id: kinds

            buttons: [sheetKind, barKind]
        }

        KindButton {
            id: sheetKind

            objectName: "addProjectSheetKind"
            x: I18n.isRTL ? (parent.width - 8) / 2 + 8 : 0
            width: (parent.width - 8) / 2
            height: 54
            checked: true
            text: I18n.t("projects.add.sheetType")
            picture: "sheetProject"
        }

        KindButton {
            id: barKind

            objectName: "addProjectBarKind"
            x: I18n.isRTL ? 0 : (parent.width - 8) / 2 + 8
            width: (parent.width - 8) / 2
            height: 54
            text: I18n.t("projects.add.branchType")
            picture: "barProject"
        }
    }

    footer: T.Button {
        id: submitButton

        objectName: "addProjectSubmit"
        width: sheet.width - 2 * sheet.margin
        height: 45
        enabled: nameField.text !== "" && !sheet.submitting
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: ButtonKeys.press(submitButton)
        Keys.onEnterPressed: ButtonKeys.press(submitButton)
        FocusRing {}
        text: I18n.t("projects.add.sheetSubmit")
        onClicked: sheet.submit()

        background: Panel {
            radius: 5
            color: !submitButton.enabled ? "#AEB9E8" : submitButton.down ? "#394CB8" : "#4659C7"
        }

        contentItem: PlainText {
            text: submitButton.text
            font.family: I18n.boldFont2
            font.pixelSize: 13
            color: Theme.white
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
