pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A collapsible card of the summary. Its header toggles it; the body opens and closes with the card's height.
Item {
    id: card

    property string title
    property string subtitle
    property string iconName
    // Beside the collapse control: the invoice's rows, the statistics' time.
    property string badge
    property real badgeMinimum: 0
    // Where the badge's left edge stands from the card's left edge in right to left; below 0 it stands beside the
    // collapse control. In left to right it stands there, mirrored: at the left it would lie over the card's icon.
    property real badgeLeft: -1
    property real headerHeight: 72
    property real bodyHeight: 0
    property bool collapsed: true
    // 0 closed, 1 open.
    property real expansion: 0
    default property alias body: bodyHolder.data
    readonly property bool subtitleBelow: badgeBox.visible && subtitleAt9.advanceWidth > 1.9 * texts.width

    // Set smaller where it is too wide, and where even that is too wide in more lines, rather than cut.
    component Subtitle: PlainText {
        text: card.subtitle
        font.pixelSize: subtitleAt9.advanceWidth <= width ? 11 : 9
        fontSizeMode: subtitleAt9.advanceWidth <= width ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: 9
        wrapMode: subtitleAt9.advanceWidth <= width ? Text.NoWrap : Text.WordWrap
        maximumLineCount: card.subtitleBelow ? 2 : 3
        lineHeight: 0.9
        color: "#7B879B"
        elide: Text.ElideRight
    }

    // The widest word of the title at its smallest size: the least room that the title keeps beside the badge.
    readonly property real longestTitleWord: title.split(/\s+/).reduce(
        (widest, word) => Math.max(widest, titleFont.advanceWidth(word)), 0) + 1

    FontMetrics {
        id: titleFont

        font.family: I18n.boldFont2
        font.pixelSize: 11
    }

    TextMetrics {
        id: subtitleAt9

        font.pixelSize: 9
        text: card.subtitle
    }

    function toggle() {
        collapsed = !collapsed;
        motion.stop();
        motion.to = collapsed ? 0 : 1;
        motion.start();
    }

    // Without the animation, as the guided tour needs it.
    function collapseNow() {
        motion.stop();
        collapsed = true;
        expansion = 0;
    }

    height: headerHeight + Math.max(0, Math.min(1, expansion)) * bodyHeight
    Component.onCompleted: expansion = collapsed ? 0 : 1
    Component.onDestruction: motion.stop()

    NumberAnimation {
        id: motion

        target: card
        property: "expansion"
        duration: 340
        easing.type: Easing.InOutQuint
    }

    Panel {
        anchors.fill: parent
        radius: 12
        color: Theme.white
        borderWidth: 1
        borderColor: "#EEF2F6"
    }

    Item {
        id: viewport

        y: card.headerHeight
        width: card.width
        height: Math.max(0, Math.min(1, card.expansion)) * card.bodyHeight
        clip: true
        opacity: card.expansion
        visible: card.expansion > 0
        enabled: !card.collapsed && card.expansion >= 0.999

        Item {
            id: bodyHolder

            width: card.width
            height: card.bodyHeight
        }
    }

    Item {
        id: head

        objectName: "summaryCardHeader"
        width: card.width
        height: card.headerHeight

        Rectangle {
            id: iconSquare

            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 10
            color: "#ECFDF5"

            Icon {
                anchors.centerIn: parent
                width: 22
                height: 22
                name: card.iconName
                color: "#009966"
            }
        }

        Column {
            id: texts

            anchors.left: iconSquare.right
            anchors.leftMargin: 10
            anchors.right: badgeBox.visible ? badgeBox.left : collapseBox.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: card.subtitleBelow ? -12 : 0
            spacing: 2

            // A title too wide for the room that the badge leaves is set smaller, and where even that is too wide
            // takes a second line, rather than being cut.
            PlainText {
                width: parent.width
                text: card.title
                font.family: I18n.boldFont2
                font.pixelSize: titleAt11.advanceWidth <= width ? 14 : 11
                fontSizeMode: titleAt11.advanceWidth <= width ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 11
                wrapMode: titleAt11.advanceWidth <= width ? Text.NoWrap : Text.WordWrap
                maximumLineCount: 2
                lineHeight: 0.9
                color: Theme.heading
                elide: Text.ElideRight

                TextMetrics {
                    id: titleAt11

                    font.family: I18n.boldFont2
                    font.pixelSize: 11
                    text: card.title
                }
            }

            Subtitle {
                width: parent.width
                visible: !card.subtitleBelow
            }
        }

        // Where the badge leaves too little room for the subtitle even in two lines, it runs under the badge.
        Subtitle {
            anchors.left: texts.left
            anchors.right: collapseBox.left
            anchors.rightMargin: 8
            y: badgeBox.y + badgeBox.height + 2
            visible: card.subtitleBelow
        }

        Rectangle {
            id: badgeBox

            objectName: "summaryBadge"
            visible: card.badge.length > 0
            // Beside the collapse control, or at its place from the left edge; 17 from the top.
            x: I18n.isRTL ? (card.badgeLeft >= 0 ? card.badgeLeft : collapseBox.x + collapseBox.width + 2)
                          : collapseBox.x - 2 - width
            y: 17
            // One line, as wide as its text and 22 more, at least the card's minimum; the title gives way, down to
            // its longest word at its smallest size, and beyond that the badge's text is set smaller.
            width: Math.min(Math.max(card.badgeMinimum, badgeAt11.advanceWidth + 22),
                            Math.max(card.badgeMinimum, head.width - 50 - 64 - 8 - card.longestTitleWord))
            height: 28
            radius: 14
            color: "#F1F5F9"

            PlainText {
                id: badgeText

                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                width: Math.min(badgeAt11.advanceWidth + 1, badgeBox.width - 22)
                text: card.badge
                font.pixelSize: 11
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                wrapMode: Text.NoWrap
                color: "#475569"
            }

            TextMetrics {
                id: badgeAt11

                font.family: badgeText.font.family
                font.pixelSize: 11
                text: card.badge
            }
        }

        Rectangle {
            id: collapseBox

            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            radius: 10
            color: "#F1F5F9"

            Icon {
                objectName: "summaryCollapseIcon"
                anchors.centerIn: parent
                width: 18
                height: 18
                name: "up"
                color: "#475569"
                rotation: 180 * (1 - card.expansion)
            }
        }

        // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
        activeFocusOnTab: true
        Keys.onReturnPressed: card.toggle()
        Keys.onEnterPressed: card.toggle()
        Keys.onSpacePressed: card.toggle()

        FocusRing {
            shown: head.activeFocus
        }

        TapHandler {
            onTapped: card.toggle()
        }
    }
}
