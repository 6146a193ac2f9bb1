pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Tavrin.Localization
import Tavrin.Ui

// The report's donut: one arc per slice, clockwise from 12 o'clock, with the totals in its hole.
Item {
    id: chart

    // {color, start, span} with angles in degrees.
    property var slices: []
    property real radius: 100
    property string metric: "0"
    property string metricUnit
    property string countLine
    // The centre figure's and unit's point sizes for the room in the hole, as the report fits them.
    readonly property real centreRoom: 2 * hole - 14
    property var centreSizes: ({
            "value": 22,
            "unit": 12
        })

    readonly property real hole: 0.63 * radius
    readonly property real ring: radius - hole

    objectName: "donutChart"
    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    // Without stock one grey ring stands for the whole.
    Shape {
        anchors.fill: parent
        visible: chart.slices.length === 0

        ShapePath {
            fillColor: "transparent"
            strokeColor: "#E6EAF0"
            strokeWidth: chart.ring
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                centerX: chart.radius
                centerY: chart.radius
                radiusX: chart.radius - chart.ring / 2
                radiusY: chart.radius - chart.ring / 2
                startAngle: -90
                sweepAngle: 360
            }
        }
    }

    Repeater {
        model: chart.slices

        Shape {
            id: slice

            required property var modelData

            anchors.fill: parent

            ShapePath {
                fillColor: "transparent"
                strokeColor: slice.modelData.color
                strokeWidth: chart.ring
                capStyle: ShapePath.FlatCap

                PathAngleArc {
                    centerX: chart.radius
                    centerY: chart.radius
                    radiusX: chart.radius - chart.ring / 2
                    radiusY: chart.radius - chart.ring / 2
                    startAngle: -90 + slice.modelData.start
                    sweepAngle: Math.min(359.99, slice.modelData.span)
                }
            }
        }
    }

    Rectangle {
        objectName: "chartCenterPill"
        anchors.horizontalCenter: parent.horizontalCenter
        y: chart.radius - 38
        width: centerCaption.implicitWidth + 16
        height: 20
        radius: 10
        color: "#EEF2F8"

        PlainText {
            id: centerCaption

            anchors.centerIn: parent
            text: I18n.t("warehouseReport.chartCenter")
            font.family: I18n.regularFont2
            font.pixelSize: 10
            color: Theme.muted
        }
    }

    Row {
        id: totalRow

        anchors.horizontalCenter: parent.horizontalCenter
        y: chart.radius - height / 2
        spacing: 4
        LayoutMirroring.enabled: I18n.isRTL

        PlainText {
            id: metricText

            objectName: "chartMetric"
            anchors.verticalCenter: parent.verticalCenter
            text: chart.metric
            font.family: I18n.boldFont2
            font.pixelSize: chart.centreSizes.value
            color: Theme.heading
        }

        PlainText {
            objectName: "chartMetricUnit"
            anchors.verticalCenter: parent.verticalCenter
            text: chart.metricUnit
            font.family: I18n.regularFont2
            font.pixelSize: chart.centreSizes.unit
            color: Theme.muted
        }
    }

    PlainText {
        objectName: "chartCount"
        anchors.horizontalCenter: parent.horizontalCenter
        y: chart.radius + 18
        width: 2 * chart.hole - 14
        text: chart.countLine
        font.family: I18n.regularFont2
        font.pixelSize: 12
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        color: Theme.muted
        horizontalAlignment: Text.AlignHCenter
    }
}
