import QtQuick
import Tavrin.Localization
import Tavrin.Service
import Tavrin.Ui

// A problem report about one project, or in feedback mode free feedback.
BottomSheet {
    id: sheet

    property bool feedbackMode: false
    readonly property alias controller: controller
    readonly property string prefix: feedbackMode ? "feedback" : "report"

    signal sent(string message)

    objectName: feedbackMode ? "feedbackSheet" : "reportBugSheet"
    title: I18n.t(feedbackMode ? "feedback.title" : "report.title")
    followKeyboard: true
    flingCloses: false
    dragFloor: 60
    onAboutToHide: controller.cancel()
    onClosed: destroy()

    ReportController {
        id: controller

        feedbackMode: sheet.feedbackMode
        onSent: message => {
            sheet.sent(message);
            sheet.dismiss();
        }
    }

    PlainText {
        width: parent.width
        text: I18n.t(sheet.feedbackMode ? "feedback.description" : "report.description")
        font.family: Theme.bold
        font.pixelSize: 13
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    AccountPicker {
        objectName: "reportProject"
        visible: !sheet.feedbackMode
        width: parent.width
        enabled: controller.hasProjects && !controller.busy
        model: controller.projects
        currentIndex: controller.projectIndex
        onChosen: index => controller.projectIndex = index
    }

    MultilineTextEditor {
        objectName: sheet.prefix + "Description"
        width: parent.width
        height: sheet.feedbackMode ? 170 : 64
        enabled: !controller.busy
        placeholderText: I18n.t(sheet.feedbackMode ? "feedback.prompt" : "report.details")
        onTextChanged: controller.description = text
    }

    PlainText {
        objectName: sheet.prefix + "Error"
        width: parent.width
        visible: text.length > 0
        text: controller.error
        font.family: Theme.regular
        font.pixelSize: 12
        color: Theme.error
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    footer: SheetButton {
        objectName: sheet.prefix + "Submit"
        width: sheet.width - 32
        text: controller.submitLabel
        enabled: controller.canSubmit
        onClicked: controller.submit()
    }
}
