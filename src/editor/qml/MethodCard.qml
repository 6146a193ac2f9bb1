import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// One method: a radio, "optimize by" and a link to the screen that holds that stock.
Rectangle {
    id: card

    property bool selected: false
    property string iconName
    property string link
    property string note

    signal chosen
    signal linkClicked

    // Tab reaches it and Enter or Space chooses it, as a tap does; a tap gives no focus, so only the keyboard shows
    // the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: card.chosen()
    Keys.onEnterPressed: card.chosen()
    Keys.onSpacePressed: card.chosen()
    height: 56
    radius: 12
    color: selected ? "#ECFAFD" : Theme.white

    TapHandler {
        onTapped: card.chosen()
    }

    FocusRing {
        shown: card.activeFocus
        radius: card.radius + 3
    }

    Rectangle {
        objectName: "methodRadio"
        anchors.left: parent.left
        anchors.leftMargin: 19
        y: 10 + 8
        width: 20
        height: 20
        radius: 10
        border.width: 2
        border.color: card.selected ? "#245BFF" : "#AAB5C8"
        color: Theme.white

        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: "#245BFF"
            visible: card.selected
        }
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 11 + 36 + 2
        y: 10
        height: 36
        spacing: 4

        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.t("newProject.optimizeBy")
            font.family: I18n.boldFont2
            font.pixelSize: card.width < 365 ? 11 : 13
            color: Theme.heading
        }

        T.AbstractButton {
            id: methodLink

            objectName: "methodLink"
            anchors.verticalCenter: parent.verticalCenter
            height: 36
            implicitWidth: implicitContentWidth + 4
            focusPolicy: Qt.TabFocus
            Keys.onReturnPressed: ButtonKeys.press(methodLink)
            Keys.onEnterPressed: ButtonKeys.press(methodLink)
            FocusRing {}
            onClicked: card.linkClicked()

            // The arrow stands at the link's left edge in both directions.
            contentItem: Row {
                LayoutMirroring.enabled: false
                spacing: 2

                Icon {
                    objectName: "optimizationMethodLinkIcon"
                    readonly property real side: card.width < 365 ? 12 : 15

                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -3
                    width: side
                    height: side
                    name: "squareArrow"
                    color: "#1261FF"
                }

                PlainText {
                    height: 36
                    text: card.link
                    font.family: I18n.boldFont2
                    font.pixelSize: card.width < 365 ? 11 : 13
                    color: "#1261FF"
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    Icon {
        objectName: "methodIcon"
        anchors.right: parent.right
        anchors.rightMargin: 13
        y: 18
        width: 20
        height: 20
        name: card.iconName
        color: card.selected ? "#245BFF" : "#AAB5C8"
    }

    Rectangle {
        visible: card.note.length > 0
        x: 10
        y: 64
        width: card.width - 20
        height: 58
        radius: 11
        color: "#FFF2BF"

        PlainText {
            anchors.left: parent.left
            anchors.leftMargin: 50
            y: 4
            width: parent.width - 62
            height: parent.height - 8
            text: card.note
            font.family: I18n.boldFont2
            font.pixelSize: 11
            color: "#111111"
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }

        // A warning mark: a dark rounded square, the note's colour inside, an exclamation mark.
        Rectangle {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            radius: 7
            color: "#111111"

            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                radius: 5
                color: "#FFF2BF"
            }

            Rectangle {
                x: Math.round(24 * 0.47)
                y: 5
                width: 2
                height: 9
                color: "#111111"
            }

            Rectangle {
                x: 12 - 1.5
                y: 18 - 1.5
                width: 3
                height: 3
                radius: 1.5
                color: "#111111"
            }
        }
    }
}
