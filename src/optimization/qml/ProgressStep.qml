import QtQuick
import Tavrin.Ui
import Tavrin.Optimization
import Tavrin.Localization

// One step of a run, 92 design units high: its circle and the connector under it, title, badge, description and bar.
// Lengths are design units times s; the view places the step at its row.
Item {
    id: step

    property int stepIndex: 0
    property OptimizationLoadingState progress: null
    property real s: 1
    property bool rtl: false
    property bool last: false
    // The state's calls tell no change; its properties do, all at once: reading one in a binding ties it to
    // every reply.
    readonly property bool done: !!progress && progress.stageIndex >= 0 && progress.isDone(stepIndex)
    readonly property bool lit: done || (!!progress && progress.stageIndex >= 0 && progress.isCurrent(stepIndex))
    readonly property bool sliding: !!progress && progress.stageIndex >= 0 && progress.isSliding(stepIndex)
    readonly property real connector: !!progress && progress.stageIndex >= 0 ? progress.connectorFraction(stepIndex) : 0
    readonly property string badgeText: !!progress && progress.stageIndex >= 0 ? progress.badge(stepIndex) : ""
    readonly property real columnX: rtl ? 24 * s : 92 * s
    readonly property real columnWidth: width - 116 * s
    readonly property real badgeWidth: (stepIndex === 0 ? 132 : 52) * s
    readonly property color ink: lit ? "#2F7FFF" : "#93A4BD"

    objectName: "progressStep" + stepIndex
    height: 92 * s

    // The connector to the next step: a quarter while this step is current, whole once it is passed.
    Rectangle {
        visible: !step.last && step.connector > 0
        x: circle.x + circle.width / 2 - width / 2
        y: circle.y + circle.height
        width: 2 * step.s
        height: 46 * step.s
        color: "#E1E7F0"

        Rectangle {
            width: parent.width
            height: parent.height * step.connector
            color: "#2F7FFF"
        }
    }

    Rectangle {
        id: circle

        x: step.rtl ? step.width - 72 * step.s : 26 * step.s
        width: 46 * step.s
        height: width
        radius: width / 2
        color: step.lit ? "#2F7FFF" : Theme.white
        border.width: (step.lit ? 4 : 2) * step.s
        border.color: step.lit ? "#EAF3FF" : "#E1E7F0"

        PlainText {
            anchors.fill: parent
            text: I18n.digits(String(step.stepIndex + 1))
            font.family: I18n.boldFont2
            font.pixelSize: 15 * step.s
            color: step.lit ? Theme.white : "#93A4BD"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // The badge stands at the column's reading end, the title at its reading start.
    Rectangle {
        id: badge

        x: step.rtl ? step.columnX : step.columnX + step.columnWidth - width
        y: 2 * step.s
        width: step.badgeWidth
        height: 28 * step.s
        radius: height / 2
        color: "#F0F5FA"

        Icon {
            visible: step.stepIndex === 0
            x: step.rtl ? 9 * step.s : badge.width - 26 * step.s
            y: 5 * step.s
            width: 18 * step.s
            height: 17 * step.s
            name: "people"
            color: "#2F7FFF"
        }

        PlainText {
            objectName: "stepBadge"
            x: step.stepIndex === 0 && step.rtl ? 24 * step.s : 0
            width: badge.width - (step.stepIndex === 0 ? 28 * step.s : 0)
            height: badge.height
            text: I18n.digits(step.badgeText)
            font.family: I18n.boldFont2
            font.pixelSize: 12 * step.s
            color: step.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    PlainText {
        x: step.rtl ? step.columnX + step.columnWidth - width : step.columnX
        width: step.columnWidth - step.badgeWidth - 8 * step.s
        height: 34 * step.s
        text: I18n.t("newProject.loading.step" + (step.stepIndex + 1) + "Title")
        font.family: I18n.boldFont2
        font.pixelSize: 17 * step.s
        color: step.lit ? "#2F7FFF" : "#35445B"
        wrapMode: Text.Wrap
        horizontalAlignment: step.rtl ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }

    PlainText {
        x: step.columnX
        y: 38 * step.s
        width: step.columnWidth
        height: 34 * step.s
        text: I18n.t("newProject.loading.step" + (step.stepIndex + 1) + "Description")
        font.family: I18n.regularFont2
        font.pixelSize: 13 * step.s
        color: "#6B7E99"
        wrapMode: Text.Wrap
        horizontalAlignment: step.rtl ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        id: track

        x: step.columnX
        y: 78 * step.s
        width: step.columnWidth
        height: 7 * step.s
        radius: 3.5 * step.s
        color: "#F0F5FA"

        // Full once the step is done; while it runs, a quarter slides from the reading start to the end and back.
        Rectangle {
            id: fill

            objectName: "stepFill"
            readonly property real span: track.width - width

            visible: step.done || step.sliding
            x: step.done ? 0 : step.rtl ? span * (1 - slide.position) : span * slide.position
            width: step.done ? track.width : track.width / 4
            height: track.height
            radius: track.radius
            color: "#2F7FFF"
        }
    }

    QtObject {
        id: slide

        property real position: 0
    }

    SequentialAnimation {
        running: step.sliding
        loops: Animation.Infinite
        onRunningChanged: if (!running) slide.position = 0

        NumberAnimation { target: slide; property: "position"; from: 0; to: 1; duration: 1100 }
        NumberAnimation { target: slide; property: "position"; from: 1; to: 0; duration: 1100 }
    }
}
