import QtQuick
import Tavrin.Ui
import Tavrin.Optimization
import Tavrin.Localization

// One step of a run: its number, title, description, badge and bar.
Rectangle {
    id: card

    property int step: 0
    property OptimizationLoadingState progress: null
    readonly property bool current: !!progress && progress.stageIndex === step && progress.finalProgress !== 100
    readonly property bool done: !!progress && progress.isDone(step)
    readonly property real fraction: !progress ? 0 : done ? 1 : !current ? 0 : step === 1 ? progress.progress / 100 : 0

    objectName: "progressStep" + step
    height: 92
    radius: 12
    color: current ? "#ECFAFD" : Theme.sheet
    border.color: current ? "#245BFF" : "#E3E8F0"

    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 12
        width: 30
        height: 30
        radius: 15
        color: card.done || card.current ? "#245BFF" : "#DCE3EE"

        PlainText {
            anchors.fill: parent
            text: I18n.digits(String(card.step + 1))
            font.family: I18n.boldFont2
            font.pixelSize: 14
            color: Theme.white
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    PlainText {
        anchors.left: parent.left
        anchors.leftMargin: 52
        y: 10
        width: card.width - 72 - badge.width
        text: I18n.t("newProject.loading.step" + (card.step + 1) + "Title")
        font.family: I18n.boldFont2
        font.pixelSize: 14
        color: Theme.heading
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }

    PlainText {
        id: badge

        objectName: "stepBadge"
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        text: card.progress ? I18n.digits(card.progress.badge(card.step)) : ""
        font.family: I18n.boldFont2
        font.pixelSize: 11
        color: "#245BFF"
    }

    PlainText {
        anchors.left: parent.left
        anchors.leftMargin: 52
        y: 36
        width: card.width - 64
        text: I18n.t("newProject.loading.step" + (card.step + 1) + "Description")
        font.family: I18n.regularFont2
        font.pixelSize: 12
        color: Theme.hint
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: 52
        y: 68
        width: card.width - 64
        height: 6
        radius: 3
        color: "#E3E8F0"

        Rectangle {
            anchors.left: parent.left
            width: parent.width * card.fraction
            height: parent.height
            radius: 3
            color: "#245BFF"

            Behavior on width {
                NumberAnimation { duration: 300 }
            }
        }

        Rectangle {
            id: sweep

            visible: card.current && card.step !== 1
            width: parent.width * 0.3
            height: parent.height
            radius: 3
            color: "#8EC2EA"

            SequentialAnimation on x {
                running: sweep.visible
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: card.width - 64 - card.width * 0.3; duration: 1100 }
            }
        }
    }
}
