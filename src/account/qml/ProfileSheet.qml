import QtQuick
import Tavrin.Localization
import Tavrin.Account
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
    // The account sheet's frame: 480 high over the bottom inset, the fields 20 from the edges under a 56-high strip
    // that drags the sheet. The body starts at 88 and ends 18 above the bottom; the fields and the button scroll in
    // it, the name at 96, the category at 166, the location at 236 and the button at 400.
    height: Math.max(1, Math.min(maximumHeight, 480 + safeBottom, keyboardTop - topLimit))
    margin: 20
    handleY: 10
    dragStripHeight: 56
    titleY: 22
    titleMargin: 16
    titleHeight: 26
    titleSize: 13
    headerHeight: 88
    bodyTop: 8
    bodySpacing: 0
    bodyBottom: 18
    onLeaving: controller.end()
    onClosed: destroy()

    Connections {
        target: sheet.controller

        // A saved profile closes the sheet at once.
        function onSaved() {
            sheet.hideDuration = 0;
            sheet.dismiss();
        }
    }

    TextInputField {
        id: nameInput

        objectName: "profileWorkshopName"
        width: parent.width
        height: 54
        accept: TextRules.Label
        limit: 20
        padding: 0
        topPadding: 0
        bottomPadding: 0
        // The field mirrors itself, so the icon's room is on the right in right-to-left layouts.
        leftPadding: I18n.isRTL ? 12 : 46
        rightPadding: I18n.isRTL ? 46 : 12
        horizontalAlignment: TextInput.AlignLeft
        font.pixelSize: 16
        color: "#26334B"
        EnterKey.type: Qt.EnterKeyGo
        onTextChanged: sheet.controller.name = text
        ringRadius: 10

        background: Panel {
            radius: 10
            color: nameInput.activeFocus ? "#F9FAFC" : Theme.white
        }

        PlainText {
            objectName: "profileWorkshopNamePrompt"
            x: nameInput.leftPadding
            width: nameInput.width - nameInput.leftPadding - nameInput.rightPadding
            height: nameInput.height
            visible: nameInput.text === ""
            // Drawn here rather than by the field, in the prompt's own smaller type.
            text: I18n.t("projects.profile.sheetNamePrompt")
            font.family: Theme.bold
            font.pixelSize: 13
            color: "#8B96A8"
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: I18n.isRTL ? Text.AlignRight : Text.AlignLeft
            elide: Text.ElideRight
        }

        Icon {
            x: I18n.isRTL ? nameInput.width - width - 14 : 14
            y: 16
            width: 22
            height: 22
            name: "city"
            color: "#8B96A8"
        }
    }

    Item {
        width: 1
        height: 16
    }

    AccountPicker {
        objectName: "profileJobCategory"
        width: parent.width
        iconName: "work"
        labelColor: "#8B96A8"
        model: sheet.controller.jobItems
        currentIndex: sheet.controller.jobIndex
        onChosen: index => sheet.controller.jobIndex = index
    }

    Item {
        width: 1
        height: 16
    }

    // The province and city pickers and their error row, 156 high.
    Item {
        width: parent.width
        height: 156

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
            y: 70
            width: parent.width
            enabled: sheet.location && sheet.location.cityEnabled
            model: sheet.location ? sheet.location.cities : []
            currentIndex: sheet.location ? sheet.location.cityIndex : 0
            onChosen: index => sheet.location.chooseCity(index)
        }

        Item {
            y: 128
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
                text: sheet.location ? sheet.location.errorText : ""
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
                radius: 8
                primary: false
                font.pixelSize: 12
                text: I18n.t("projects.profile.locationRetry")
                onClicked: sheet.location.retry()
            }
        }
    }

    Item {
        width: 1
        height: 8
    }

    // Off while a save runs, so a second tap sends nothing.
    SheetButton {
        objectName: "profileInformationSubmit"
        width: parent.width
        height: 45
        radius: 5
        fill: Theme.dialogBlue
        fillPressed: Theme.dialogBluePressed
        fillDisabled: "#AEB9E8"
        font.pixelSize: 13
        text: I18n.t("projects.profile.sheetSubmit")
        enabled: sheet.controller.canSubmit
        onClicked: sheet.controller.submit()
    }
}
