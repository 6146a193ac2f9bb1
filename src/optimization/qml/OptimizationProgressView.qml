import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Optimization
import Tavrin.Localization
import Tavrin.Platform

// Covers the screen while a job runs: the picture with pulsing dots, three steps and a close button.
T.Popup {
    id: view

    property OptimizationLoadingState progress: null
    property bool running: false

    signal cancelOptimization

    objectName: "optimizationProgressView"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.NoAutoClose
    visible: running

    background: Rectangle {
        color: Theme.white
    }

    contentItem: Item {}

    // Everything is laid out in design units of a 480 x 712 screen, times s.
    Item {
        id: area

        readonly property bool rtl: I18n.isRTL
        readonly property real s: Math.min(1.15, width / 480, height / 712)

        y: Platform.safeAreaTop
        width: view.width
        height: Math.max(1, view.height - Platform.safeAreaTop - Platform.safeAreaBottom)

        Item {
            x: (area.width - width) / 2
            y: 52 * area.s
            width: 112 * area.s
            height: width

            Image {
                anchors.fill: parent
                source: "qrc:/pictures/optimization.svg"
                sourceSize.width: 2 * parent.width
                sourceSize.height: 2 * parent.height
            }

            // The dots of the picture's top band, in its 140-unit drawing.
            Item {
                scale: parent.width / 140
                transformOrigin: Item.TopLeft
                width: 140
                height: 140

                // The linter of Qt 6.4 takes a delegate with required properties for a bound one.
                // qmllint disable unqualified
                Repeater {
                    model: [[60.57, 2.9], [70, 2.83], [79.43, 2.83]]

                    PulseDot {
                        required property var modelData
                        required property int index

                        centreX: modelData[0]
                        centreY: 51.13
                        radiusSize: modelData[1]
                        delay: 180 * index
                        pulsing: view.visible
                    }
                }
                // qmllint enable unqualified
            }
        }

        PlainText {
            x: 24 * area.s
            y: 174 * area.s
            width: area.width - 48 * area.s
            height: 64 * area.s
            text: I18n.t("newProject.loading.title")
            font.family: I18n.boldFont2
            font.pixelSize: 24 * area.s
            color: "#151C30"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            x: 24 * area.s
            y: 238 * area.s
            width: area.width - 48 * area.s
            height: 44 * area.s
            text: I18n.t("newProject.loading.subtitle")
            font.family: I18n.regularFont2
            font.pixelSize: 14 * area.s
            color: "#6B7E99"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        // qmllint disable unqualified
        Repeater {
            model: 3

            ProgressStep {
                required property int index

                y: (294 + 92 * index) * area.s
                width: area.width
                stepIndex: index
                last: index === 2
                progress: view.progress
                s: area.s
                rtl: area.rtl
            }
        }
        // qmllint enable unqualified

        PlainText {
            id: queueNote

            x: 24 * area.s
            y: (294 + 3 * 92 + 12) * area.s
            width: area.width - 48 * area.s
            height: 40 * area.s
            text: I18n.t("newProject.loading.queueNote")
            font.family: I18n.boldFont2
            font.pixelSize: 13 * area.s
            color: "#6B7E99"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            x: (area.rtl ? 24 : 58) * area.s
            y: queueNote.y + 40 * area.s
            width: area.width - 82 * area.s
            height: 66 * area.s
            text: I18n.t("newProject.loading.processingNote")
            font.family: I18n.regularFont2
            font.pixelSize: 13 * area.s
            color: "#6B7E99"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        TickSpinner {
            unit: area.s
            x: (area.rtl ? area.width - 36 * area.s : 36 * area.s) - width / 2
            y: queueNote.y + 72 * area.s - height / 2
            running: view.visible
        }
    }

    // The same size and place in every layout.
    T.AbstractButton {
        id: cancelButton

        objectName: "cancelOptimizationButton"
        x: 8
        y: Platform.safeAreaTop + 8
        width: 44
        height: 44
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: ButtonKeys.press(cancelButton)
        Keys.onEnterPressed: ButtonKeys.press(cancelButton)
        FocusRing {}
        onClicked: view.cancelOptimization()

        contentItem: Item {
            Repeater {
                model: [45, -45]

                Rectangle {
                    required property real modelData

                    anchors.centerIn: parent
                    width: 26
                    height: 2.5
                    radius: 1.25
                    color: "#151C30"
                    rotation: modelData
                }
            }
        }
    }
}
