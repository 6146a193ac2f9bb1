import QtQuick
import Tavrin.Ui

// One spoke of the loading spinner, shaded by the spinner's phase. Spoke 0 points left, 2 up, 4 right, 6 down.
Item {
    id: arm

    property int spoke: 0
    property real phase: 0

    anchors.fill: parent
    rotation: -90 + 45 * spoke

    Rectangle {
        objectName: "spinnerSpoke" + arm.spoke
        x: (arm.width - width) / 2
        y: arm.height * 0.06
        width: Math.max(2, arm.width * 0.1)
        height: arm.height * 0.28
        radius: width / 2
        color: SpinnerShade.spokeColor(arm.phase, arm.spoke)
    }
}
