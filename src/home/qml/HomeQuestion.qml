import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// A small question of the home, to leave the application or to delete a project: No on the left, Yes on the right.
Question {
    id: question

    property string title
    property string question
    property string yesIcon: "delete"
    // The exit question centres its text; the delete question reads from the top.
    property bool exitQuestion: false

    signal answered(bool yes)

    width: Math.min(372, (parent ? parent.width : 372) - 16)
    height: 186
    acceptButton: yes
    rejectButton: no

    PlainText {
        objectName: "homeQuestionTitle"
        x: 16
        y: 20
        width: parent.width - 32
        height: 26
        text: question.title
        font.family: I18n.boldFont2
        font.pixelSize: 13
        color: Theme.dialogInk
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainText {
        objectName: "homeQuestionText"
        x: 12
        y: question.exitQuestion ? 50 : 46
        width: parent.width - 24
        height: question.exitQuestion ? 42 : 58
        text: question.question
        font.pixelSize: 13
        color: Theme.dialogInk
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: question.exitQuestion ? Text.AlignVCenter : Text.AlignTop
    }

    DialogButton {
        id: no

        objectName: "homeQuestionNo"
        x: 20
        y: question.exitQuestion ? 106 : 112
        width: (parent.width - 60) / 2
        text: I18n.t("projects.no")
        iconName: "back"
        filled: false
        onClicked: {
            question.close();
            question.answered(false);
        }
    }

    DialogButton {
        id: yes

        objectName: "homeQuestionYes"
        x: 40 + (parent.width - 60) / 2
        y: question.exitQuestion ? 106 : 112
        width: (parent.width - 60) / 2
        text: I18n.t("projects.yes")
        iconName: question.yesIcon
        iconAtEnd: I18n.isRTL
        onClicked: {
            question.close();
            question.answered(true);
        }
    }
}
