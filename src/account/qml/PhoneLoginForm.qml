import QtQuick
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Account
import Tavrin.Verification

// The sign-in form: brand row, picture, heading and either the phone stage or the code stage, with the submit
// button at the bottom. It rises above the soft keyboard and shrinks what it can, and fades between the stages.
Rectangle {
    id: form

    required property LoginController controller
    readonly property alias mobileInput: mobileInput
    readonly property alias codeInput: codeInput
    readonly property alias submitButton: submitButton
    readonly property bool otpMode: controller.otpMode
    // It rises above the keyboard itself, so the view is never panned for its fields.
    readonly property bool followKeyboard: true

    // Scale, margin, content width, available height and the blocks that follow from them.
    readonly property real s: Math.max(0.78, Math.min(1.15, width / 402))
    readonly property real margin: 15 * s
    readonly property real content: width - 2 * margin
    readonly property rect viewport: Platform.viewport.width > 0 ? Platform.viewport : Qt.rect(0, 0, width, height)
    readonly property rect keyboard: SheetMotion.keyboardOnStage(Platform.keyboardRect, viewport, width, height)
    readonly property real available: keyboard.height > 0 && keyboard.y > 0 && keyboard.y < height
                                      ? Math.max(0, keyboard.y) : height
    readonly property bool compact: available < height - 1
    readonly property real bottomGap: compact ? 16 * s : Math.min(60 * s, 0.069 * available)
    readonly property real rowHeight: otpMode ? 32 * s : 0
    readonly property real inputHeight: otpMode ? 50 * s : 56 * s
    readonly property real submitTop: available - bottomGap - 50 * s
    readonly property real inputTop: submitTop - 20 * s - rowHeight - (otpMode ? 18 * s : 0) - inputHeight
    readonly property real brandWidth: Math.min(250 * s, content)
    readonly property real brandTop: Platform.safeAreaTop + 24 * s
    readonly property real brandBottom: Math.max(brandTop + 50 * s, tagline.y + tagline.height)
    readonly property bool brandShown: heading.y > brandBottom + 12 * s

    color: Theme.white

    function restorePhone() {
        phoneFade.stop();
        otpFade.stop();
        internal.phoneOpacity = 1;
        internal.otpOpacity = 1;
    }

    Connections {
        target: form.controller

        function onFadeOutPhone() {
            mobileInput.focus = false;
            phoneFade.start();
        }

        function onShowPhone() {
            form.restorePhone();
        }

        function onStateChanged() {
            if (form.controller.otpMode !== internal.shownOtp) {
                internal.shownOtp = form.controller.otpMode;
                form.restorePhone();
                if (internal.shownOtp) {
                    internal.otpOpacity = 0;
                    otpFade.start();
                }
            }
        }
    }

    QtObject {
        id: internal

        property bool shownOtp: false
        // The phone stage's items fade out before a code request; the code stage's fade in when it opens.
        property real phoneOpacity: 1
        property real otpOpacity: 1
        readonly property real textOpacity: form.otpMode ? otpOpacity : phoneOpacity
    }

    Image {
        id: logo

        objectName: "loginLogo"
        visible: form.brandShown
        x: (form.width + form.brandWidth) / 2 - width
        y: form.brandTop
        width: 50 * form.s
        height: width
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        source: "qrc:/pictures/login-mark.svg"
    }

    PlainText {
        id: brand

        visible: logo.visible
        x: (form.width - form.brandWidth) / 2
        y: form.brandTop
        width: form.brandWidth - 62 * form.s
        text: I18n.t("login.phone.brand")
        font.family: I18n.boldFont2
        font.pixelSize: 18
        horizontalAlignment: I18n.textAlign
    }

    PlainText {
        id: tagline

        objectName: "loginBrandTagline"
        visible: logo.visible
        x: brand.x
        y: form.brandTop + 28 * form.s
        width: brand.width
        text: I18n.t("menu.tagline")
        color: Theme.muted
        font.pixelSize: 12 * form.s
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 6
        horizontalAlignment: I18n.textAlign
    }

    Image {
        id: illustration

        readonly property real room: heading.y - 8 * form.s - y
        readonly property real ratio: implicitHeight > 0 ? implicitWidth / implicitHeight : 1.6

        objectName: "loginIllustration"
        visible: width > 55 * form.s
        y: form.brandBottom + 24 * form.s
        width: Math.max(0, Math.min(form.content, room * ratio))
        height: width / ratio
        x: (form.width - width) / 2
        sourceSize.width: 640
        sourceSize.height: 400
        source: "qrc:/pictures/login-workshop.svg"
        fillMode: Image.PreserveAspectFit
    }

    PlainText {
        id: heading

        objectName: "loginPhoneHeading"
        opacity: internal.textOpacity
        x: form.margin
        y: instruction.y - 12 * form.s - height
        width: form.content
        text: I18n.t(form.otpMode ? "login.phone.otpTitle" : "login.phone.welcome")
        font.family: I18n.boldFont2
        font.pixelSize: (form.compact ? 24 : 30) * form.s
        color: Theme.heading
        wrapMode: Text.Wrap
        horizontalAlignment: I18n.textAlign
    }

    PlainText {
        id: instruction

        objectName: "loginPhoneInstruction"
        opacity: internal.textOpacity
        x: form.margin
        y: form.inputTop - 28 * form.s - height
        width: form.content
        text: I18n.t(form.otpMode ? "login.phone.otpInstruction" : "login.phone.instruction")
        font.pixelSize: 13 * form.s
        color: Theme.hint
        wrapMode: Text.Wrap
        horizontalAlignment: I18n.textAlign
    }

    NumericInput {
        id: mobileInput

        objectName: "_mobileInput"
        opacity: internal.phoneOpacity
        visible: !form.otpMode
        enabled: form.controller.mobileEnabled
        x: form.margin
        y: form.inputTop
        width: form.content
        height: form.inputHeight
        accept: TextRules.Digits
        limit: 11
        inputMethodHints: GridNumericKeyboard.numberHints(false)
        EnterKey.type: Qt.EnterKeyGo
        leftPadding: 16
        rightPadding: 16
        topPadding: 8
        bottomPadding: 8
        horizontalAlignment: TextInput.AlignLeft
        font.family: Theme.bold
        font.pixelSize: 17
        color: Theme.ink
        background: Panel {
            radius: 10
            color: mobileInput.activeFocus ? "#F5F6FD" : "#EEF0F4"
            borderWidth: mobileInput.activeFocus ? 1 : 0
            borderColor: Theme.primary

            PlainText {
                x: mobileInput.leftPadding
                width: parent.width - mobileInput.leftPadding - mobileInput.rightPadding
                anchors.verticalCenter: parent.verticalCenter
                visible: mobileInput.text === ""
                text: form.controller.mobilePrompt || I18n.t("login.phone.placeholder")
                color: Theme.muted
                font.family: Theme.bold
                font.pixelSize: 14
                horizontalAlignment: I18n.textAlign
                elide: Text.ElideRight
            }
        }

        onValueChanged: {
            form.controller.mobile = value;
            if (form.controller.mobile !== value)
                setValue(form.controller.mobile);
        }
        onAccepted: form.controller.submit()
        onActiveFocusChanged: {
            if (activeFocus)
                cursorPosition = text.length;
        }
    }

    OtpCodeInput {
        id: codeInput

        objectName: "_codeInput"
        opacity: internal.otpOpacity
        visible: form.otpMode
        enabled: !form.controller.busy
        prompt: form.controller.codePrompt
        width: Math.min(222 * form.s, form.content)
        height: form.inputHeight
        x: (form.width - width) / 2
        y: form.inputTop

        onChange: form.controller.code = text
        onEnter: form.controller.submit()

        Connections {
            target: form.controller

            function onCodeChanged() {
                if (codeInput.text !== form.controller.code)
                    codeInput.setText(form.controller.code);
            }
        }
    }

    // The link row keeps the same order in both directions.
    Item {
        id: linkRow

        visible: form.otpMode
        opacity: internal.otpOpacity
        x: form.margin
        y: form.inputTop + form.inputHeight + 18 * form.s
        width: form.content
        height: form.rowHeight
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        PlainText {
            id: changeLink

            objectName: "loginChangePhone"
            width: 94 * form.s
            height: parent.height
            text: I18n.t("login.phone.changePhone")
            color: Theme.primary
            font.pixelSize: 12 * form.s
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6

            // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
            activeFocusOnTab: true
            Keys.onReturnPressed: if (!form.controller.busy) form.controller.changePhone()
            Keys.onEnterPressed: if (!form.controller.busy) form.controller.changePhone()
            Keys.onSpacePressed: if (!form.controller.busy) form.controller.changePhone()

            FocusRing {
                shown: changeLink.activeFocus
            }

            TapHandler {
                enabled: !form.controller.busy
                onTapped: form.controller.changePhone()
            }
        }

        PlainText {
            id: retryHint

            objectName: "loginRetryHint"
            x: parent.width - width
            height: parent.height
            text: I18n.t("login.phone.noCode")
            color: Theme.muted
            font.pixelSize: 12 * form.s
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            id: resendLink

            objectName: "loginResend"
            x: retryHint.x - 4 * form.s - width
            height: parent.height
            text: I18n.t("login.phone.resend")
            color: Theme.alarm
            font.family: I18n.boldFont2
            font.pixelSize: 12 * form.s
            verticalAlignment: Text.AlignVCenter

            // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
            activeFocusOnTab: true
            Keys.onReturnPressed: if (form.controller.resendReady) form.controller.resend()
            Keys.onEnterPressed: if (form.controller.resendReady) form.controller.resend()
            Keys.onSpacePressed: if (form.controller.resendReady) form.controller.resend()

            FocusRing {
                shown: resendLink.activeFocus
            }

            TapHandler {
                enabled: form.controller.resendReady
                onTapped: form.controller.resend()
            }
        }

        PlainText {
            id: countdown

            objectName: "loginCountdown"
            visible: !form.controller.resendReady
            x: resendLink.x - 4 * form.s - width
            height: parent.height
            text: I18n.leftToRight(form.controller.countdown)
            color: Theme.alarm
            font.family: I18n.boldFont2
            font.pixelSize: 12 * form.s
            verticalAlignment: Text.AlignVCenter
        }
    }

    LoadingSpinner {
        id: spinner

        readonly property bool wanted: form.controller.requestLoading && !form.otpMode && !form.controller.phoneFading

        objectName: "loginRequestSpinner"
        visible: wanted
        width: 40 * form.s
        height: width
        x: (form.width - width) / 2
        y: form.submitTop - 36 * form.s - height / 2
        onWantedChanged: {
            if (wanted) {
                opacity = 0;
                appear.start();
                start();
            } else {
                appear.stop();
                stop();
            }
        }

        NumberAnimation {
            id: appear

            target: spinner
            property: "opacity"
            to: 1
            duration: 200
            easing.type: Theme.showEasing
        }
    }

    SheetButton {
        id: submitButton

        objectName: form.controller.submitAction
        enabled: !form.controller.busy
        x: form.margin
        y: form.submitTop
        width: form.content
        height: 50 * form.s
        radius: 9
        text: I18n.t("login.phone.submit")
        font.pixelSize: 15
        onClicked: form.controller.submit()
    }

    NumberAnimation {
        id: phoneFade

        target: internal
        property: "phoneOpacity"
        to: 0
        duration: 500
        easing.type: Easing.InOutQuint
        onFinished: form.controller.phoneFadeFinished()
    }

    NumberAnimation {
        id: otpFade

        target: internal
        property: "otpOpacity"
        to: 1
        duration: 500
        easing.type: Easing.InOutQuint
    }
}
