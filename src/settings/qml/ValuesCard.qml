pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Settings
import Tavrin.Ui
import Tavrin.Localization

// A card of value rows, one per model, with its help icon.
SettingsCard {
    id: card

    property var models: []
    property var titles: []
    required property SettingsPage page
    required property StepperHold hold
    required property KeyboardAccessory accessory
    property bool scrolling: false

    helpVisible: true

    Repeater {
        model: card.models.length

        ValueRow {
            required property int index

            objectName: card.objectName + "Row" + index
            width: card.width - 24
            title: I18n.t(card.titles[index])
            model: card.models[index]
            page: card.page
            hold: card.hold
            accessory: card.accessory
            scrolling: card.scrolling
        }
    }
}
