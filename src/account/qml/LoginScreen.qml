import QtQuick
import Tavrin.Ui
import Tavrin.Account
import Tavrin.Platform

// The way in for a user who is not signed in: a mobile number, then the one-time code sent to it.
Rectangle {
    id: screen

    readonly property alias controller: controller

    signal dispatched(string name)

    // The back key is left to the platform: Android leaves the application from here, the others do nothing.
    function back() {
        if (Platform.isAndroid)
            Qt.quit();
    }

    objectName: "loginScreen"
    color: Theme.white

    LoginController {
        id: controller

        onStartScreen: screen.dispatched("startScreen")
        onToast: text => {
            toast.text = text;
            toast.showToast(2);
        }
        onFocusMobile: {
            const input = form.mobileInput;
            if (input.visible && input.enabled && !input.activeFocus)
                input.forceActiveFocus();
        }
        onFocusCode: {
            if (form.codeInput.visible && form.codeInput.enabled)
                form.codeInput.setFocus();
        }
        onBlurCode: form.codeInput.clearFocus()
    }

    PhoneLoginForm {
        id: form

        anchors.fill: parent
        controller: controller
    }

    Toast {
        id: toast

        bottomMargin: 50
        fadesFromCurrent: true
    }
}
