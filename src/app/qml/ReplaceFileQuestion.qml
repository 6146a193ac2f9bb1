import QtQuick
import QtQuick.Controls
import Tavrin.Localization

// Asked before a save replaces a file that the user picked.
Dialog {
    id: question

    property string fileName: ""
    property bool replace: false

    signal answered(bool replace)

    objectName: "replaceFileQuestion"
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(parent.width - 32, 420)
    title: I18n.t("fileDialog.replaceTitle")
    font.family: I18n.messageFont(title, true)

    contentItem: Label {
        objectName: "replaceFileText"
        text: I18n.format("fileDialog.replaceQuestion", {
                              "file": I18n.path(question.fileName)
                          })
        font.family: I18n.messageFont(text)
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "replaceFileConfirm"
            text: I18n.t("fileDialog.replace")
            onClicked: question.accept()
        }
        Button {
            objectName: "replaceFileCancel"
            text: I18n.t("fileDialog.cancel")
            onClicked: question.reject()
        }
    }

    onAccepted: replace = true
    onClosed: answered(replace)
}
