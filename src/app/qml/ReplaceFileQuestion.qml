import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// Asked before a save replaces a file that the user picked: Cancel on the left, Replace on the right. Enter replaces,
// the back key cancels; either way the answer is told once, when the question has closed.
Question {
    id: question

    property string fileName: ""
    property bool replace: false

    signal answered(bool replace)

    objectName: "replaceFileQuestion"
    width: Math.min(372, (parent ? parent.width : 372) - 16)
    height: message.y + message.height + 82
    acceptButton: confirm
    rejectButton: cancel

    PlainText {
        objectName: "replaceFileTitle"
        x: 16
        y: 20
        width: parent.width - 32
        height: 26
        text: I18n.t("fileDialog.replaceTitle")
        font.family: I18n.boldFont2
        font.pixelSize: 13
        color: Theme.dialogInk
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainText {
        id: message

        objectName: "replaceFileText"
        x: 12
        y: 50
        width: parent.width - 24
        // The file name keeps its own left-to-right order inside the sentence.
        text: I18n.format("fileDialog.replaceQuestion", {
                              "file": I18n.path(question.fileName)
                          })
        font.family: I18n.messageFont(text)
        font.pixelSize: 13
        color: Theme.dialogInk
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    DialogButton {
        id: cancel

        objectName: "replaceFileCancel"
        x: 20
        y: message.y + message.height + 18
        width: (parent.width - 60) / 2
        text: I18n.t("fileDialog.cancel")
        iconName: "back"
        filled: false
        onClicked: question.close()
    }

    DialogButton {
        id: confirm

        objectName: "replaceFileConfirm"
        x: 40 + (parent.width - 60) / 2
        y: cancel.y
        width: (parent.width - 60) / 2
        text: I18n.t("fileDialog.replace")
        onClicked: {
            question.replace = true;
            question.close();
        }
    }

    onClosed: answered(replace)
}
