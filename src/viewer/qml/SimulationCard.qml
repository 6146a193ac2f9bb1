import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// Replays the cutting of the sheet above: the cuts grow in their order, then the pieces and offcuts come back.
Panel {
    id: card

    property LayoutCanvas canvas
    readonly property bool running: run.running

    objectName: "simulationCard"
    height: 72
    radius: 12
    color: "#4658C7"

    Icon {
        anchors.left: parent.left
        anchors.leftMargin: 18
        y: 16
        width: 40
        height: 40
        name: "play"
        color: Theme.white
    }

    PlainText {
        anchors.left: parent.left
        anchors.leftMargin: 72
        y: 1
        width: card.width - 88
        height: 34
        text: I18n.t("duzova.simulationTitle")
        font.family: I18n.boldFont2
        font.pixelSize: 16
        color: Theme.white
        verticalAlignment: Text.AlignBottom
        elide: Text.ElideRight
    }

    PlainText {
        anchors.left: parent.left
        anchors.leftMargin: 72
        y: 35
        width: card.width - 88
        height: 25
        text: I18n.t("duzova.simulationSubtitle")
        font.pixelSize: 10
        color: "#D9DEFF"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: if (!card.running && card.canvas !== null && card.canvas.simulationDuration > 0) run.restart()
    Keys.onEnterPressed: if (!card.running && card.canvas !== null && card.canvas.simulationDuration > 0) run.restart()
    Keys.onSpacePressed: if (!card.running && card.canvas !== null && card.canvas.simulationDuration > 0) run.restart()

    FocusRing {
        shown: card.activeFocus
        radius: card.radius + gap
    }

    TapHandler {
        enabled: !card.running && card.canvas !== null && card.canvas.simulationDuration > 0
        onTapped: run.restart()
    }

    NumberAnimation {
        id: run

        target: card.canvas
        property: "simulationTime"
        from: 0
        to: card.canvas ? card.canvas.simulationDuration : 0
        duration: 1000 * (card.canvas ? card.canvas.simulationDuration : 0)
        onFinished: if (card.canvas) card.canvas.simulationTime = -1
    }

    Connections {
        target: card.canvas

        // A redraw drops a running simulation.
        function onDrawingChanged() {
            run.stop();
        }
    }
}
