import QtQuick
import Tavrin.Localization
import Tavrin.Account
import Tavrin.Ui

// A problem report about one project, or in feedback mode free feedback. Its sizes scale with its width.
BottomSheet {
    id: sheet

    property bool feedbackMode: false
    readonly property alias controller: controller
    readonly property string prefix: feedbackMode ? "feedback" : "report"
    readonly property real s: SheetMotion.scale(width)

    signal sent(string message)

    objectName: feedbackMode ? "feedbackSheet" : "reportBugSheet"
    title: I18n.t(feedbackMode ? "feedback.title" : "report.title")
    followKeyboard: true
    // The form goes to its end at every keyboard change and resize, where the field being typed in is.
    scrollsToEndOnRefit: true
    // The keyboard or a resize stops the slide-in where the sheet stands and glides it to its place.
    repositionEndsSlideIn: true
    keyboardGap: 0
    flingCloses: false
    dragFloor: 60 * s
    dragStripHeight: 60 * s
    showDuration: 500
    hideDuration: 350
    backDuration: 300
    // Never closer than 16 to the window's top or, with the keyboard up, to the keyboard.
    maximumHeight: (keyboardOpen ? keyboardTop : parent ? parent.height : 0) - 16
    margin: 24 * s
    handleY: 18 * s
    handleWidth: 84 * s
    handleHeight: 2 * s
    titleY: 28 * s
    titleHeight: 30 * s
    titleSize: 16 * s
    headerHeight: 62 * s
    bodySpacing: 0
    footerGap: 20 * s
    footerBottom: 32 * s
    onLeaving: controller.cancel()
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
        font.pixelSize: 13 * sheet.s
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Item {
        width: 1
        height: 24 * sheet.s
    }

    AccountPicker {
        objectName: "reportProject"
        visible: !sheet.feedbackMode
        width: parent.width
        height: 54 * sheet.s
        sizeScale: sheet.s
        labelColor: "#60708E"
        arrowRoom: 44
        enabled: controller.hasProjects && !controller.busy
        model: controller.projects
        currentIndex: controller.projectIndex
        onChosen: index => controller.projectIndex = index
    }

    Item {
        visible: !sheet.feedbackMode
        width: 1
        height: 20 * sheet.s
    }

    MultilineTextEditor {
        id: description

        objectName: sheet.prefix + "Description"
        width: parent.width
        height: (sheet.feedbackMode ? 170 : 64) * sheet.s
        radius: 10
        enabled: !controller.busy
        placeholderText: I18n.t(sheet.feedbackMode ? "feedback.prompt" : "report.details")
        placeholderColor: "#8B96A8"
        placeholderSize: 13 * sheet.s
        // The pencil's room is at the text's start.
        area.leftPadding: (I18n.isRTL ? 16 : 44) * sheet.s
        area.rightPadding: (I18n.isRTL ? 44 : 16) * sheet.s
        area.topPadding: (sheet.feedbackMode ? 8 : 12) * sheet.s
        area.bottomPadding: (sheet.feedbackMode ? 24 : 20) * sheet.s
        area.font.pixelSize: 16 * sheet.s
        area.color: "#26334B"
        onTextChanged: controller.description = text

        Icon {
            x: I18n.isRTL ? description.width - width - 14 * sheet.s : 14 * sheet.s
            y: 17 * sheet.s
            width: 20 * sheet.s
            height: 20 * sheet.s
            name: "edit"
            color: "#8B96A8"
        }
    }

    Item {
        visible: error.visible
        width: 1
        height: 8 * sheet.s
    }

    PlainText {
        id: error

        objectName: sheet.prefix + "Error"
        width: parent.width
        visible: text.length > 0
        text: controller.error
        font.family: Theme.regular
        font.pixelSize: 12 * sheet.s
        color: Theme.error
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        // The form scrolls to its end once the sheet has refitted, so a new error is in view.
        onTextChanged: {
            if (text.length > 0)
                toEnd.restart();
        }

        Timer {
            id: toEnd

            interval: 0
            onTriggered: sheet.body.contentY = Math.max(0, sheet.body.contentHeight - sheet.body.height)
        }
    }

    footer: SheetButton {
        objectName: sheet.prefix + "Submit"
        width: sheet.width - 2 * sheet.margin
        height: 48 * sheet.s
        font.pixelSize: 14 * sheet.s
        // The report's label is as tall as the button with 6 on top in right to left: centred 3 lower.
        labelOffset: !sheet.feedbackMode && I18n.isRTL ? 3 * sheet.s : 0
        text: controller.submitLabel
        enabled: controller.canSubmit
        onClicked: controller.submit()
    }
}
