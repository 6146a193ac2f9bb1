import QtQuick
import Tavrin.Settings
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Platform

// The technical settings: one scrolling page of cards, each change written at once.
Rectangle {
    id: screen

    readonly property bool scrolling: flick.moving
    readonly property alias page: page
    readonly property alias hold: hold
    readonly property alias hints: hints
    readonly property alias accessory: accessory

    signal dispatched(string name)

    // Closes an open hint sheet and nothing else; otherwise leaves.
    function back() {
        if (hints.visible) {
            hints.dismiss();
            return;
        }
        stopEditing();
        dispatched(page.leavingEvent());
    }

    function stopEditing() {
        hold.stop();
        page.editing = null;
    }

    function showHint(item) {
        if (!scrolling)
            hints.showSet(item);
    }

    objectName: "settingsScreen"
    color: Theme.page
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Component.onDestruction: stopEditing()

    SettingsPage {
        id: page

        // The values went back to what is stored; the user must not think the change was kept, and hears why.
        onSaveFailed: text => {
            toast.text = text;
            toast.showToast(2);
        }
    }

    StepperHold {
        id: hold
    }

    ScreenHeader {
        id: header

        z: 1
        width: parent.width
        topInset: Platform.safeAreaTop
        onMenuClicked: {
            screen.stopEditing();
            screen.dispatched("showMenu");
        }
        onBackClicked: screen.back()
    }

    Flickable {
        id: flick

        objectName: "settingsPage"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: Math.max(320, width)
        contentHeight: column.height + 18
        flickableDirection: Flickable.VerticalFlick
        onMovingChanged: if (moving) hold.stop()

        Column {
            id: column

            x: 16
            width: flick.contentWidth - 32
            spacing: 20
            topPadding: 16

            Column {
                width: parent.width
                spacing: 4

                PlainText {
                    objectName: "settingsTitle"
                    width: parent.width
                    text: I18n.t("settings.title")
                    font.family: I18n.boldFont2
                    font.pixelSize: 16
                    color: Theme.heading
                    horizontalAlignment: Text.AlignLeft
                }

                PlainText {
                    width: parent.width
                    text: I18n.t("settings.subtitle")
                    font.pixelSize: 11
                    color: Theme.muted
                    horizontalAlignment: Text.AlignLeft
                }
            }

            UnitCard {
                width: parent.width
                page: page
                onHelp: screen.showHint("settings.unit.info")
                onChoosing: page.commitTyped()
            }

            CornerCard {
                width: parent.width
                page: page
                scrolling: screen.scrolling
            }

            ValuesCard {
                objectName: "settingsSheetCard"
                width: parent.width
                title: I18n.t("settings.section.sheet")
                models: page.sheetModels
                titles: page.sheetTitles
                page: page
                hold: hold
                accessory: accessory
                scrolling: screen.scrolling
                onHelp: screen.showHint("settings.cutting.info")
            }

            ValuesCard {
                objectName: "settingsProfileCard"
                width: parent.width
                title: I18n.t("settings.section.profile")
                models: page.profileModels
                titles: page.profileTitles
                page: page
                hold: hold
                accessory: accessory
                scrolling: screen.scrolling
                onHelp: screen.showHint("settings.profile.info")
            }

            PriorityCard {
                width: parent.width
                page: page
                scrolling: screen.scrolling
            }
        }
    }

    KeyboardAccessory {
        id: accessory

        labelKey: "settings.value.done"
    }

    HintSheet {
        id: hints
    }

    Toast {
        id: toast

        objectName: "settingsToast"
    }
}
