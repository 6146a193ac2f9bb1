import QtQuick
import Tavrin.Ui

// One card of the smart input panel; the whole card takes the touch.
Item {
    id: card

    property string title
    property string iconName
    // On a stage of 390 or narrower the card packs its parts closer and breaks its title.
    property bool compact: false
    property bool recording: false

    signal triggered

    implicitHeight: 66

    Panel {
        anchors.fill: parent
        radius: 12
        color: area.pressed ? Theme.secondaryPressed : Theme.white
    }

    Item {
        id: badge

        anchors.left: parent.left
        anchors.leftMargin: card.compact ? 8 : 10
        y: 13
        width: 40
        height: 40

        Icon {
            objectName: card.objectName + "Icon"
            visible: !card.recording
            anchors.fill: parent
            name: card.iconName
            color: Theme.primary
        }

        // The recording look: a red disc in a white ring with a soft shadow, its red pulsing darker and back.
        Item {
            objectName: card.objectName + "RecordingDisc"
            visible: card.recording
            anchors.fill: parent

            Rectangle {
                anchors.centerIn: parent
                width: 46
                height: 46
                radius: 23
                color: Qt.rgba(0, 0, 0, 0.08)
            }

            Rectangle {
                anchors.fill: parent
                radius: 20
                color: Theme.white
            }

            Rectangle {
                id: disc

                anchors.centerIn: parent
                width: 32
                height: 32
                radius: 16
                color: area.pressed ? "#D84343" : "#EF5350"

                SequentialAnimation on color {
                    running: card.recording && !area.pressed
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) disc.color = Qt.binding(() => area.pressed ? "#D84343" : "#EF5350")

                    ColorAnimation { to: "#9B1C1C"; duration: 650; easing.type: Easing.Linear }
                    ColorAnimation { to: "#EF5350"; duration: 650; easing.type: Easing.Linear }
                }
            }

            Rectangle {
                anchors.centerIn: parent
                width: 14
                height: 14
                radius: 7
                color: Theme.white
            }
        }
    }

    PlainText {
        anchors.left: badge.right
        anchors.leftMargin: card.compact ? 10 : 12
        anchors.right: parent.right
        anchors.rightMargin: card.compact ? 8 : 10
        anchors.verticalCenter: parent.verticalCenter
        text: {
            const at = card.title.lastIndexOf(" ");
            return card.compact && at > 0 ? card.title.slice(0, at) + "\n" + card.title.slice(at + 1) : card.title;
        }
        font.family: Theme.bold
        font.pixelSize: card.compact ? 12 : 13
        color: Theme.heading
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    MouseArea {
        id: area

        objectName: card.objectName + "Area"
        anchors.fill: parent
        onClicked: card.triggered()
    }
}
