pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Settings
import Tavrin.Localization

// The order in which an inventory run takes the stock sheets.
SettingsCard {
    id: card

    required property SettingsPage page
    property bool scrolling: false

    objectName: "settingsPriorityCard"
    title: I18n.t("settings.optimize.sheets")
    // 405 high, 467 with the manual note open; the options fill it from the top in both.
    implicitHeight: card.page.priority === 3 ? 467 : 405

    Repeater {
        model: [["settings.optimize.auto", "settings.optimize.autoDescription"],
            ["settings.optimize.smallToLarge", "settings.optimize.smallDescription"],
            ["settings.optimize.largeToSmall", "settings.optimize.largeDescription"],
            ["settings.optimize.manual", "settings.optimize.manualDescription"]]

        PriorityOption {
            required property var modelData
            required property int index

            objectName: "settingsPriority" + index
            width: card.width - 24
            title: I18n.t(modelData[0])
            description: I18n.t(modelData[1])
            // The manual order shows its note, since it changes the inventory table.
            note: index === 3 ? I18n.t("settings.optimize.manualInventoryAlert") : ""
            chosen: card.page.priority === index
            onPicked: if (!card.scrolling) card.page.priority = index
        }
    }
}
