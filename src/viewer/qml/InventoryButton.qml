import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// Opens the booking of the consumed stock; shows its booked state once done.
SheetButton {
    id: button

    property bool registered: false

    objectName: "inventoryButton"
    enabled: !registered
    text: registered ? I18n.t("duzova.inventory.registeredTitle") : I18n.t("duzova.inventory.title")
}
