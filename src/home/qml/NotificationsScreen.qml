pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Home

// The account's notifications as cards, newest as the service orders them; a tap reports one read. The status and
// the list come from the controller.
Rectangle {
    id: screen

    readonly property alias controller: notifications

    signal dispatched(string name)

    function back() {
        dispatched("complete");
    }

    objectName: "notificationsScreen"
    color: Theme.page
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: notifications.enter()
    Component.onDestruction: notifications.leave()

    NotificationsController {
        id: notifications
    }

    ScreenHeader {
        id: header

        width: parent.width
        topInset: Platform.safeAreaTop
        onMenuClicked: screen.dispatched("showMenu")
        onBackClicked: screen.back()
    }

    Item {
        id: body

        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            id: list

            objectName: "notificationList"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: notifications.listTopInset
            anchors.bottomMargin: 12 + Platform.safeAreaBottom
            visible: notifications.count > 0
            clip: true
            spacing: 10
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
            model: notifications

            delegate: NotificationCard {
                required property int index
                required property bool isRead
                required title
                required body
                required caption
                required iconName
                required remaining

                width: ListView.view.width
                k: notifications.cardScale(width)
                height: implicitHeight
                read: isRead
                onTapped: notifications.open(index)
            }
        }

        PlainText {
            objectName: "notificationStatus"
            x: 24
            y: 12
            width: parent.width - 48
            height: 56
            visible: notifications.statusVisible
            text: notifications.statusText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 13
            color: "#738198"
        }

        Rectangle {
            objectName: "notificationRetry"
            x: 24
            y: 70
            width: parent.width - 48
            height: 40
            radius: 8
            visible: notifications.retryVisible
            color: retryTouch.pressed ? Theme.primaryPressed : Theme.primary
            // Tab reaches it and Enter or Space retries as a tap does; only the keyboard shows the ring.
            activeFocusOnTab: visible
            Keys.onReturnPressed: notifications.retry()
            Keys.onEnterPressed: notifications.retry()
            Keys.onSpacePressed: notifications.retry()

            FocusRing {
                shown: parent.activeFocus
            }

            PlainText {
                anchors.centerIn: parent
                text: I18n.t("notifications.retry")
                font.family: I18n.boldFont2
                font.pixelSize: 13
                color: Theme.white
            }

            MouseArea {
                id: retryTouch

                anchors.fill: parent
                onClicked: notifications.retry()
            }
        }
    }
}
