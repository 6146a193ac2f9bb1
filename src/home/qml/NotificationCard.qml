import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One message: the rule's badge, caption and time, the title and the text. Sizes follow the card's width; a read
// message is dimmed.
Item {
    id: card

    property string caption
    property string iconName: "info"
    property string remaining
    property string title
    property string body
    property bool read: false
    // The controller's scale for this width.
    property real k: 1
    readonly property bool rtl: I18n.isRTL

    signal tapped

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
    objectName: "notificationCard"
    implicitHeight: Math.ceil((content.bodyBottom + 14) * k)
    opacity: read ? 0.58 : 1

    Rectangle {
        anchors.fill: parent
        radius: 12 * card.k
        color: touch.pressed ? "#F0F3FF" : "#FFFFFF"
    }

    // Laid out at the unscaled width and scaled as a whole, so every size keeps its proportion.
    Item {
        id: content

        readonly property real w: card.width / card.k
        readonly property real available: w - 2 * 16 - 26 - 8 - 22
        readonly property real rowHeight: Math.max(26, captionText.height, timeText.height)
        readonly property real bodyBottom: bodyText.y + bodyText.height

        width: w
        height: bodyBottom + 14
        scale: card.k
        transformOrigin: Item.TopLeft

        Rectangle {
            id: badge

            objectName: "notificationBadge"
            x: card.rtl ? content.w - 16 - 26 : 16
            y: 14
            width: 26
            height: 26
            radius: 13
            color: "#D6E3FF"

            Icon {
                anchors.centerIn: parent
                width: 14
                height: 14
                name: card.iconName
                color: "#397BFF"
            }
        }

        Icon {
            objectName: "notificationChevron"
            x: card.rtl ? 16 : content.w - 16 - 14
            y: badge.y + 6
            width: 14
            height: 14
            name: "chevron"
            color: "#A0A5AE"
            // It points to the reading end.
            transform: Scale {
                origin.x: 7
                xScale: card.rtl ? 1 : -1
            }
        }

        PlainText {
            id: timeText

            objectName: "notificationTime"
            readonly property real limit: 0.4 * content.available

            x: card.rtl ? badge.x - 8 - captionText.width - 8 - width : badge.x + 26 + 8 + captionText.width + 8
            y: 14 + (content.rowHeight - height) / 2
            width: Math.min(implicitWidth, limit)
            elide: Text.ElideRight
            text: card.remaining
            font.pixelSize: 10
            color: "#929292"
        }

        PlainText {
            id: captionText

            objectName: "notificationCaption"
            x: card.rtl ? badge.x - 8 - width : badge.x + 26 + 8
            y: 14 + (content.rowHeight - height) / 2
            width: Math.max(1, content.available - timeText.width - 8)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            text: card.caption
            font.pixelSize: 10
            color: "#19334A"
        }

        PlainText {
            id: titleText

            objectName: "notificationTitle"
            x: 16
            y: 14 + content.rowHeight + 6
            width: content.w - 32
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            text: card.title
            font.family: I18n.boldFont2
            font.pixelSize: 14
            color: "#242424"
        }

        PlainText {
            id: bodyText

            objectName: "notificationBody"
            x: 16
            y: titleText.y + titleText.height + 6
            width: content.w - 32
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            text: card.body
            font.pixelSize: 11
            color: "#737373"
        }
    }

    MouseArea {
        id: touch

        anchors.fill: parent
        onClicked: card.tapped()
    }

    FocusRing {
        shown: card.activeFocus
    }
}
