import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// Asks before a grid row is deleted. "Yes" tells the screen, which deletes, and then closes; a tap on the dim does
// nothing.
Question {
    id: question

    property var row: null

    signal confirmed(var row)

    objectName: "deleteQuestion"
    width: Math.min(372, (parent ? parent.width : 372) - 16)
    height: 186
    acceptButton: yes
    rejectButton: no

    PlainText {
        objectName: "deleteQuestionTitle"
        x: 16
        y: 20
        width: parent.width - 32
        height: 26
        text: question.row ? question.row.deleteTitle() : ""
        font.family: I18n.boldFont2
        font.pixelSize: 13
        color: Theme.dialogInk
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainText {
        objectName: "deleteQuestionText"
        x: 12
        y: 50
        width: parent.width - 24
        height: 42
        text: question.row ? question.row.deleteQuestion() : ""
        font.pixelSize: 13
        color: Theme.dialogInk
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    DialogButton {
        id: no

        objectName: "deleteQuestionNo"
        x: 20
        y: 106
        width: (parent.width - 60) / 2
        text: I18n.t("projects.no")
        iconName: "back"
        filled: false
        onClicked: question.close()
    }

    DialogButton {
        id: yes

        objectName: "deleteQuestionYes"
        x: 40 + (parent.width - 60) / 2
        y: 106
        width: (parent.width - 60) / 2
        text: I18n.t("projects.yes")
        iconName: "delete"
        iconAtEnd: I18n.isRTL
        // The screen deletes while the question still stands; it goes afterwards, whatever the screen rebuilt.
        onClicked: {
            question.confirmed(question.row);
            question.close();
        }
    }
}
