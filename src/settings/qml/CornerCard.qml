pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Settings
import Tavrin.Localization

// The corner to which the automatic trims go, one option row per corner.
SettingsCard {
    id: card

    required property SettingsPage page
    property bool scrolling: false

    objectName: "settingsCornerCard"
    title: I18n.t("settings.corner.title")

    Repeater {
        model: ["settings.corner.topRight", "settings.corner.topLeft", "settings.corner.bottomRight",
            "settings.corner.bottomLeft"]

        CornerOption {
            required property string modelData
            required property int index

            objectName: "settingsCorner" + index
            width: card.width - 24
            corner: index
            title: I18n.t(modelData)
            chosen: card.page.corner === index
            onPicked: if (!card.scrolling) card.page.corner = index
        }
    }
}
