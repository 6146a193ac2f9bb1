import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// Opens the booking of the consumed stock; pale and deaf once it is booked.
Panel {
    id: button

    property bool registered: false
    readonly property color accent: registered ? "#98A3DE" : "#4658C7"

    signal clicked

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()
    objectName: "inventoryButton"
    enabled: !registered
    height: 76
    radius: 12
    color: "#F8F8F8"
    borderWidth: 2
    borderColor: accent

    Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        name: "export"
        color: button.accent
        opacity: button.registered ? 0.55 : 1
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        PlainText {
            width: parent.width
            text: button.registered ? I18n.t("duzova.inventory.registeredTitle") : I18n.t("duzova.inventory.title")
            font.family: I18n.boldFont2
            font.pixelSize: 16
            color: button.accent
            elide: Text.ElideRight
        }

        PlainText {
            width: parent.width
            text: I18n.t("duzova.inventory.subtitle")
            font.pixelSize: 10
            color: button.accent
            wrapMode: Text.Wrap
        }
    }

    MouseArea {
        objectName: "inventoryMovementButton"
        anchors.fill: parent
        onClicked: button.clicked()
    }

    FocusRing {
        shown: button.activeFocus
        radius: button.radius + 3
    }
}
