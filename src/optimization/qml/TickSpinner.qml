import QtQuick

// Twelve ticks, each a little darker than the one before, turning once every 1.2 s.
Item {
    id: spinner

    property real unit: 1
    property bool running: false

    width: 28 * unit
    height: 28 * unit

    // The linter of Qt 6.4 takes a delegate with required properties for a bound one.
    // qmllint disable unqualified
    Repeater {
        model: 12

        Rectangle {
            required property int index

            // The tick lies on its ray from 8 to 14 from the centre.
            x: spinner.width / 2 - width / 2
            y: spinner.height / 2 - 14 * spinner.unit
            width: 2 * spinner.unit
            height: 6 * spinner.unit
            radius: width / 2
            color: "#9DA7B3"
            opacity: 0.25 + 0.06 * index
            transform: Rotation {
                origin.x: 1 * spinner.unit
                origin.y: 14 * spinner.unit
                angle: 30 * index
            }
        }
    }
    // qmllint enable unqualified

    RotationAnimation on rotation {
        running: spinner.running
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
    }
}
