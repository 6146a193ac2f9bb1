import QtQuick
import Tavrin.Settings
import Tavrin.Localization

// The length unit as two segments, centimetres on the start side.
SettingsCard {
    id: card

    required property SettingsPage page

    signal choosing

    objectName: "settingsUnitCard"
    title: I18n.t("settings.unit.title")
    helpVisible: true

    Rectangle {
        width: parent.width
        height: 52
        radius: 12
        color: "#EEF1F6"

        Row {
            anchors.fill: parent
            anchors.margins: 4

            UnitOption {
                objectName: "settingsUnitCm"
                width: parent.width / 2
                height: parent.height
                text: I18n.t("settings.unit.cm") + " CM"
                chosen: !card.page.millimetres
                onPicked: {
                    card.choosing();
                    card.page.millimetres = false;
                }
            }

            UnitOption {
                objectName: "settingsUnitMm"
                width: parent.width / 2
                height: parent.height
                text: I18n.t("settings.unit.mm") + " MM"
                chosen: card.page.millimetres
                onPicked: {
                    card.choosing();
                    card.page.millimetres = true;
                }
            }
        }
    }
}
