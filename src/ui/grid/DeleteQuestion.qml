import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// Asks before a grid row is deleted. "Yes" tells the screen, which deletes, and then closes; a tap on the dim does
// nothing.
T.Popup {
    id: question

    property var row: null

    signal confirmed(var row)

    objectName: "deleteQuestion"
    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    width: Math.min(372, (parent ? parent.width : 372) - 16)
    height: 186
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)
    padding: 0

    T.Overlay.modal: Rectangle {
        color: Theme.dialogOverlay
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Theme.showEasing }
    }

    background: Panel {
        radius: 20
        color: Theme.white
    }

    contentItem: Item {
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
}
