pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.App
import QtQuick.Controls
import Tavrin.Ui
import Tavrin.Localization

// The shell's menu, sliding in over the screen from the reading side: who is signed in, a few actions and the version.
Drawer {
    id: drawer

    required property MainApp shell

    objectName: "sideDrawer"
    edge: I18n.isRTL ? Qt.RightEdge : Qt.LeftEdge
    // No edge drag before the first screen, nor while the shell keeps it off.
    interactive: (shell.drawerGesture && shell.screen !== "") || drawer.position > 0
    dim: true
    modal: true
    padding: 0
    onOpened: {
        // No text field keeps the keyboard while the menu is open.
        contentColumn.forceActiveFocus();
        shell.drawerOpened();
    }
    onClosed: shell.drawerClosed()

    Overlay.modal: Rectangle {
        color: Qt.rgba(0x3F / 255, 0x51 / 255, 0xB5 / 255, 0.16)
    }

    background: Rectangle {
        color: "#FFFFFF"
    }

    Column {
        id: contentColumn

        anchors.fill: parent

        readonly property real contentWidth: width - 32

        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true
        topPadding: 28
        bottomPadding: 16
        leftPadding: 16
        rightPadding: 16
        spacing: 8

        Item {
            id: header

            width: contentColumn.contentWidth
            height: Math.max(78, identity.implicitHeight + 8)

            DrawerAvatar {
                id: avatar

                objectName: "drawerProfileAvatar"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 58
                height: 58
                job: drawer.shell.avatarJob
            }

            Column {
                id: identity

                anchors.left: avatar.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - avatar.width - 12
                spacing: 1

                PlainText {
                    objectName: "drawerUserName"
                    width: parent.width
                    text: drawer.shell.userName
                    font.family: I18n.boldFont2
                    font.pixelSize: 12
                    color: "#171C2A"
                    wrapMode: Text.Wrap
                    // Mirrored to the right in right-to-left layouts.
                    horizontalAlignment: Text.AlignLeft
                }

                PlainText {
                    objectName: "drawerUserPhone"
                    width: parent.width
                    text: drawer.shell.userPhone
                    font.pixelSize: 10
                    color: "#60708E"
                    // Mirrored to the right in right-to-left layouts.
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        Rectangle {
            width: contentColumn.contentWidth
            height: 1
            color: "#DDDDDD"
            opacity: 0.85
        }

        ListView {
            id: list

            objectName: "drawerMenuList"
            width: contentColumn.contentWidth
            height: contentColumn.height - contentColumn.topPadding - contentColumn.bottomPadding - header.height
                    - footer.height - 1 - 3 * contentColumn.spacing
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            model: drawer.shell.drawerItems

            delegate: DrawerRow {
                required property var modelData

                width: list.width
                actionId: modelData.action
                label: modelData.label
                iconName: modelData.icon
                divider: modelData.divider
                onClicked: drawer.shell.trigger(actionId)
            }
        }

        Column {
            id: footer

            width: contentColumn.contentWidth
            topPadding: 6
            bottomPadding: 2
            spacing: 2

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 112
                height: 35
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 224
                sourceSize.height: 70
                source: "qrc:/pictures/logo.svg"
            }

            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: I18n.t("menu.tagline")
                font.pixelSize: 11
                color: "#7A879F"
            }

            PlainText {
                objectName: "drawerVersion"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: drawer.shell.version
                font.pixelSize: 11
                color: "#9AA3B3"
            }
        }
    }
}
