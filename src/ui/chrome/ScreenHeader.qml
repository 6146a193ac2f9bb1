import QtQuick
import Tavrin.Localization

// The bar at the top of a screen: the menu at the start edge, back at the end edge, the logo in the middle.
Rectangle {
    id: header

    property real topInset: 0
    property bool backVisible: true
    // From each side edge to its button.
    property real sidePadding: 4
    // Takes the back button's place, as the home screen does with its notifications.
    property alias endItem: endSlot.data

    signal menuClicked
    signal backClicked

    objectName: "screenHeader"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    implicitHeight: Theme.headerHeight + topInset
    color: Theme.header

    Item {
        id: row

        anchors.fill: parent
        anchors.topMargin: 4 + header.topInset
        anchors.leftMargin: header.sidePadding
        anchors.rightMargin: header.sidePadding

        HeaderButton {
            objectName: "screenMenuButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconName: "menu"
            iconColor: Theme.menuIcon
            onClicked: header.menuClicked()
        }

        // The logo sits low in its group, which is centred like the buttons.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            width: 102
            height: 30

            Image {
                objectName: "screenLogo"
                y: 6
                width: 102
                height: 24
                sourceSize.width: 204
                sourceSize.height: 48
                source: "qrc:/pictures/logo.svg"
            }
        }

        Item {
            id: endSlot

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48

            HeaderButton {
                id: backButton

                objectName: "screenBackButton"
                // An item given for the end slot stands there alone.
                visible: header.backVisible && endSlot.children.length === 1
                iconName: "back"
                iconColor: "#000000"
                onClicked: header.backClicked()
            }
        }
    }
}
