import QtQuick
import Tavrin.Localization
import Tavrin.Service
import Tavrin.Ui

// The profile form: workshop name, business category, province and city.
BottomSheet {
    id: sheet

    required property ProfileController controller
    readonly property ProfileLocationFields location: controller.location

    objectName: "profileSheet"
    title: I18n.t("projects.profile.sheetTitle")
    followKeyboard: true
    dimOpacity: 0.38
    showDuration: 580
    onAboutToHide: controller.end()
    onClosed: destroy()

    Connections {
        target: sheet.controller

        function onSaved() {
            sheet.dismiss();
        }
    }

    TextInputField {
        objectName: "profileWorkshopName"
        width: parent.width
        height: 54
        accept: TextRules.Label
        limit: 20
        focusColor: "#F9FAFC"
        placeholderText: I18n.t("projects.profile.sheetNamePrompt")
        placeholderTextColor: "#8B96A8"
        font.pixelSize: 16
        // Mirrored to the right in right-to-left layouts.
        horizontalAlignment: TextInput.AlignLeft
        // Its start lines up with the pickers' labels below.
        leftPadding: I18n.isRTL ? 12 : 16
        rightPadding: I18n.isRTL ? 16 : 12
        onTextChanged: sheet.controller.name = text

        background: Panel {
            radius: 10
            color: Theme.white
        }
    }

    AccountPicker {
        objectName: "profileJobCategory"
        width: parent.width
        model: sheet.controller.jobItems
        currentIndex: sheet.controller.jobIndex
        onChosen: index => sheet.controller.jobIndex = index
    }

    AccountPicker {
        objectName: "profileProvince"
        width: parent.width
        enabled: sheet.location && sheet.location.provinceEnabled
        model: sheet.location ? sheet.location.provinces : []
        currentIndex: sheet.location ? sheet.location.provinceIndex : 0
        onChosen: index => sheet.location.chooseProvince(index)
    }

    AccountPicker {
        objectName: "profileCity"
        width: parent.width
        enabled: sheet.location && sheet.location.cityEnabled
        model: sheet.location ? sheet.location.cities : []
        currentIndex: sheet.location ? sheet.location.cityIndex : 0
        onChosen: index => sheet.location.chooseCity(index)
    }

    Item {
        width: parent.width
        height: 28
        visible: sheet.location && sheet.location.errorShown
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true

        PlainText {
            anchors.left: parent.left
            anchors.right: retry.left
            anchors.rightMargin: 8
            height: parent.height
            text: I18n.t("projects.profile.locationError")
            font.family: Theme.regular
            font.pixelSize: 12
            color: Theme.error
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }

        SheetButton {
            id: retry

            objectName: "profileLocationRetry"
            anchors.right: parent.right
            width: 70
            height: 28
            implicitWidth: 70
            primary: false
            text: I18n.t("projects.profile.locationRetry")
            onClicked: sheet.location.retry()
        }
    }

    footer: SheetButton {
        objectName: "profileInformationSubmit"
        width: sheet.width - 32
        height: 45
        text: I18n.t("projects.profile.sheetSubmit")
        enabled: sheet.controller.canSubmit
        onClicked: sheet.controller.submit()
    }
}
