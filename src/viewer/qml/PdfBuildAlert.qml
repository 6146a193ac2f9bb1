import QtQuick
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Ui

// Tells that the report could not be made and offers its details for support; only its buttons close it.
Question {
    id: alert

    property string details

    // Overridable, so that a failing clipboard never reaches the user.
    function copyDetails(text) {
        Platform.copyText(text);
    }

    function openWith(text) {
        details = text;
        open();
    }

    objectName: "pdfBuildErrorDetails"
    width: Math.min(372, Math.max(100, (parent ? parent.width : 372) - 24))
    height: Math.min(340,
                     Math.max(100, (parent ? parent.height : 640) - Platform.safeAreaTop - Platform.safeAreaBottom - 40))
    // Enter copies, as the filled button does; the back key closes.
    acceptButton: copy
    rejectButton: closeButton

    PlainText {
        objectName: "pdfBuildErrorTitle"
        x: 16
        y: 20
        width: parent.width - 32
        height: 26
        text: I18n.t("duzova.pdfBuildError")
        font.family: I18n.boldFont2
        font.pixelSize: 14
        color: Theme.dialogInk
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Flickable {
        x: 14
        y: 56
        width: parent.width - 28
        height: parent.height - 56 - 80
        contentHeight: contentItem.childrenRect.height
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        PlainText {
            objectName: "pdfBuildErrorText"
            width: parent.width
            text: I18n.t("duzova.pdfBuildError.help") + "\n\n" + alert.details
            font.pixelSize: 12
            color: Theme.dialogInk
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    DialogButton {
        id: closeButton

        objectName: "pdfBuildErrorClose"
        x: 20
        y: parent.height - 65
        width: (parent.width - 60) / 2
        text: I18n.t("duzova.pdfBuildError.close")
        iconName: "close"
        filled: false
        onClicked: alert.close()
    }

    DialogButton {
        id: copy

        objectName: "pdfBuildErrorCopy"
        x: 40 + (parent.width - 60) / 2
        y: parent.height - 65
        width: (parent.width - 60) / 2
        text: I18n.t("duzova.pdfBuildError.copy")
        iconName: "file"
        iconAtEnd: I18n.isRTL
        onClicked: {
            const text = alert.details;
            alert.close();
            alert.copyDetails(text);
        }
    }
}
