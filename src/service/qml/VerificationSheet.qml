import QtQuick
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Service

// The sheet in which a signed-in user types the code of a re-verification. The flow decides; the sheet shows it,
// opens when the flow starts and tells the flow when it begins to close.
BottomSheet {
    id: sheet

    required property ReverificationFlow flow
    readonly property alias codeInput: codeInput
    readonly property alias submitButton: submitButton

    function focusCode() {
        if (closing || !visible || !codeInput.enabled || codeInput.activeFocus || codeInput.text.length >= 4)
            return;
        body.contentY = Math.max(0, body.contentHeight - body.height);
        codeInput.forceActiveFocus();
    }

    objectName: "verificationSheet"
    title: I18n.t("verifySheet.title")
    followKeyboard: true
    bodySpacing: 24
    dragFloor: 60
    flingCloses: false

    onOpened: flow.sheetOpened()
    onAboutToHide: flow.sheetClosing()

    Connections {
        target: sheet.flow

        function onOpenChanged() {
            if (sheet.flow.open)
                sheet.show();
        }

        function onDismissSheet() {
            sheet.dismiss();
        }

        function onFocusCode() {
            sheet.focusCode();
        }

        function onCodeChanged() {
            if (codeInput.text !== sheet.flow.code)
                codeInput.text = sheet.flow.code;
        }
    }

    Panel {
        objectName: "verificationPhoneBox"
        width: parent.width
        height: 54
        radius: 10
        color: Theme.white
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true

        // A small handset beside the number.
        Rectangle {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 18
            radius: 2
            color: "transparent"
            border.color: "#8B96A8"
            border.width: 1

            Rectangle {
                x: 4
                y: parent.height - 4
                width: 2
                height: 1
                color: "#8B96A8"
            }
        }

        PlainText {
            objectName: "verificationPhone"
            anchors.left: parent.left
            anchors.leftMargin: 44
            anchors.right: parent.right
            anchors.rightMargin: 16
            height: parent.height
            text: I18n.leftToRight(sheet.flow.phone)
            font.family: I18n.boldFont2
            font.pixelSize: 13
            verticalAlignment: Text.AlignVCenter
            // The mirrored parent turns the start edge to the right in a right-to-left layout.
            horizontalAlignment: Text.AlignLeft
        }
    }

    TextInputField {
        id: codeInput

        objectName: "verificationCode"
        width: parent.width
        height: 54
        accept: TextRules.Digits
        limit: 4
        enabled: sheet.flow.open && !sheet.closing
        horizontalAlignment: Text.AlignLeft
        font.family: I18n.regularFont2
        font.pixelSize: 14
        color: "#26334B"
        topPadding: 12
        bottomPadding: 12
        leftPadding: I18n.isRTL ? 112 : 48
        rightPadding: I18n.isRTL ? 48 : 112
        background: Panel {
            radius: 10
            color: Theme.white
            borderWidth: codeInput.activeFocus ? 1 : 0
            borderColor: "#B3B9E7"
        }
        onTextEdited: {
            sheet.flow.code = text;
            if (text !== sheet.flow.code)
                text = sheet.flow.code;
        }
        onAccepted: sheet.flow.submit()

        PlainText {
            anchors.left: parent.left
            anchors.leftMargin: codeInput.leftPadding
            anchors.right: parent.right
            anchors.rightMargin: codeInput.rightPadding
            height: parent.height
            visible: codeInput.text === ""
            text: I18n.t("verifySheet.codePrompt")
            color: "#8B96A8"
            font.pixelSize: 13
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: I18n.isRTL ? Text.AlignRight : Text.AlignLeft
        }

        Item {
            anchors.fill: parent
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true

            PlainText {
                anchors.left: parent.left
                anchors.leftMargin: 16
                width: 26
                height: parent.height
                text: "123"
                color: "#8B96A8"
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            PlainText {
                objectName: "verificationTimer"
                anchors.right: parent.right
                anchors.rightMargin: 16
                width: 90
                height: parent.height
                text: I18n.leftToRight(sheet.flow.timerText)
                color: "#60708E"
                font.family: I18n.boldFont2
                font.pixelSize: 12
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter

                TapHandler {
                    enabled: sheet.flow.resendOffered
                    onTapped: sheet.flow.resend()
                }
            }
        }
    }

    footer: SheetButton {
        id: submitButton

        objectName: "verificationSubmit"
        width: sheet.width - 32
        enabled: sheet.flow.submitEnabled && !sheet.closing
        text: I18n.t("verifySheet.submit")
        onClicked: sheet.flow.submit()
    }
}
