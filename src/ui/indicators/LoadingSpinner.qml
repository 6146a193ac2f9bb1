import QtQuick
import Tavrin.Ui

// Eight spokes around the centre; a dark one travels clockwise once every 0.9 s, blending into its neighbour.
Item {
    id: spinner

    property real phase: 0
    readonly property bool running: sweep.running

    function start() {
        if (!sweep.running)
            sweep.start();
    }

    function stop() {
        sweep.stop();
        phase = 0;
    }

    objectName: "loadingSpinner"
    implicitWidth: 40
    implicitHeight: 40

    SpinnerSpoke {
        spoke: 0
        phase: spinner.phase
    }

    SpinnerSpoke {
        spoke: 1
        phase: spinner.phase
    }

    SpinnerSpoke {
        spoke: 2
        phase: spinner.phase
    }

    SpinnerSpoke {
        spoke: 3
        phase: spinner.phase
    }

    SpinnerSpoke {
        spoke: 4
        phase: spinner.phase
    }

    SpinnerSpoke {
        spoke: 5
        phase: spinner.phase
    }

    SpinnerSpoke {
        spoke: 6
        phase: spinner.phase
    }

    SpinnerSpoke {
        spoke: 7
        phase: spinner.phase
    }

    NumberAnimation {
        id: sweep

        target: spinner
        property: "phase"
        from: 0
        to: 8
        duration: 900
        loops: Animation.Infinite
    }
}
