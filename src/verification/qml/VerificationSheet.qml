import QtQuick
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Verification

// The sheet in which a signed-in user types the code of a re-verification. The flow decides; the sheet shows it,
// opens when the flow starts and tells the flow when it begins to close.
BottomSheet {
    id: sheet

    required property ReverificationFlow flow
    readonly property alias codeInput: codeInput
    readonly property alias submitButton: submitButton
    // Everything but skin radii and borders grows and shrinks with the window's width.
    readonly property real s: Math.max(0.75, Math.min(1.15, width / 480))
    readonly property real fieldWidth: width - 2 * margin

    function focusCode() {
        if (closing || !visible || !codeInput.enabled || codeInput.activeFocus || codeInput.text.length >= 4)
            return;
        body.contentY = Math.max(0, body.contentHeight - body.height);
        codeInput.forceActiveFocus();
    }

    objectName: "verificationSheet"
    title: I18n.t("verifySheet.title")
    followKeyboard: true
    scrollsToEndOnRefit: true
    // "Opened" comes only when the slide-in runs to its end.
    repositionEndsSlideIn: true
    roundedBottom: true
    margin: 24 * s
    handleY: 18 * s
    handleWidth: 84 * s
    handleHeight: 2 * s
    titleY: 28 * s
    titleHeight: 36 * s
    titleSize: 16 * s
    headerHeight: 76 * s
    bodySpacing: 24 * s
    footerGap: 24 * s
    footerBottom: 32 * s
    keyboardGap: 0
    // Never closer than 16 to the top, also with the keyboard up.
    maximumHeight: (keyboardOpen ? keyboardTop : parent ? parent.height : 0) - 16
    dragStripHeight: 60 * s
    dragFloor: 60 * s
    flingCloses: false
    showDuration: 500
    hideDuration: 350
    backDuration: 300

    onShown: flow.sheetOpened()
    onLeaving: flow.sheetClosing()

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
        width: sheet.fieldWidth
        height: 54 * sheet.s
        radius: 10
        color: Theme.white

        // A small handset beside the number, on the side where the number begins.
        Rectangle {
            x: I18n.isRTL ? sheet.fieldWidth - 30 * sheet.s : 20 * sheet.s
            anchors.verticalCenter: parent.verticalCenter
            width: 10 * sheet.s
            height: 18 * sheet.s
            radius: 2 * sheet.s
            color: "transparent"
            border.color: "#8B96A8"
            border.width: sheet.s

            Rectangle {
                x: 4 * sheet.s
                y: parent.height - 4 * sheet.s
                width: 2 * sheet.s
                height: sheet.s
                color: "#8B96A8"
            }
        }

        PlainText {
            objectName: "verificationPhone"
            x: I18n.isRTL ? 16 * sheet.s : 44 * sheet.s
            width: sheet.fieldWidth - 64 * sheet.s
            height: parent.height
            text: I18n.leftToRight(sheet.flow.phone)
            font.family: I18n.boldFont2
            font.pixelSize: 13 * sheet.s
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: I18n.textAlign
        }
    }

    TextInputField {
        id: codeInput

        objectName: "verificationCode"
        width: sheet.fieldWidth
        height: 54 * sheet.s
        accept: TextRules.Digits
        limit: 4
        inputMethodHints: GridNumericKeyboard.numberHints(false)
        EnterKey.type: Qt.EnterKeyGo
        enabled: sheet.flow.open && !sheet.closing
        ringRadius: 10
        horizontalAlignment: Text.AlignLeft
        font.family: I18n.regularFont2
        font.pixelSize: 14 * sheet.s
        color: "#26334B"
        topPadding: 12 * sheet.s
        bottomPadding: 12 * sheet.s
        leftPadding: (I18n.isRTL ? 112 : 48) * sheet.s
        rightPadding: (I18n.isRTL ? 48 : 112) * sheet.s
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
            font.pixelSize: 13 * sheet.s
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: I18n.isRTL ? Text.AlignRight : Text.AlignLeft
        }

        Item {
            anchors.fill: parent
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true

            PlainText {
                anchors.left: parent.left
                anchors.leftMargin: 16 * sheet.s
                width: 26 * sheet.s
                height: parent.height
                text: "123"
                color: "#8B96A8"
                font.pixelSize: 12 * sheet.s
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            PlainText {
                objectName: "verificationTimer"
                anchors.right: parent.right
                anchors.rightMargin: 16 * sheet.s
                width: 90 * sheet.s
                height: parent.height
                text: I18n.leftToRight(sheet.flow.timerText)
                color: "#60708E"
                font.family: I18n.boldFont2
                font.pixelSize: 12 * sheet.s
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter

                // Once it offers a new code, Tab reaches it and Enter or Space asks as a tap does; only the keyboard
                // shows the ring.
                activeFocusOnTab: sheet.flow.resendOffered
                Keys.onReturnPressed: if (sheet.flow.resendOffered) sheet.flow.resend()
                Keys.onEnterPressed: if (sheet.flow.resendOffered) sheet.flow.resend()
                Keys.onSpacePressed: if (sheet.flow.resendOffered) sheet.flow.resend()

                FocusRing {
                    shown: parent.activeFocus
                }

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
        width: sheet.fieldWidth
        height: 48 * sheet.s
        radius: 6
        font.pixelSize: 14 * sheet.s
        // The face sits low in its line in right to left.
        labelOffset: I18n.isRTL ? -2 * sheet.s : 0
        enabled: sheet.flow.submitEnabled && !sheet.closing
        text: I18n.t("verifySheet.submit")
        onClicked: sheet.flow.submit()
    }
}
