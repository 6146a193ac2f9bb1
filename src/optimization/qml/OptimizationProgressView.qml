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

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 40
        boundsBehavior: Flickable.StopAtBounds
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true

        T.AbstractButton {
            objectName: "cancelOptimizationButton"
            x: 12
            y: 12 + Platform.safeAreaTop
            width: 44
            height: 44
            focusPolicy: Qt.NoFocus
            onClicked: view.cancelOptimization()

            contentItem: Icon {
                name: "close"
                color: Theme.menuIcon
            }
        }

        Column {
            id: column

            x: 24
            y: 40 + Platform.safeAreaTop
            width: parent.width - 48
            spacing: 14

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 140
                height: 140

                Image {
                    anchors.fill: parent
                    source: "qrc:/pictures/optimization.svg"
                    sourceSize.width: 280
                    sourceSize.height: 280
                }

                PulseDot {
                    centreX: 60.57
                    centreY: 51.13
                    radiusSize: 2.9
                    delay: 0
                    pulsing: view.visible
                }

                PulseDot {
                    centreX: 70
                    centreY: 51.13
                    radiusSize: 2.83
                    delay: 180
                    pulsing: view.visible
                }

                PulseDot {
                    centreX: 79.43
                    centreY: 51.13
                    radiusSize: 2.83
                    delay: 360
                    pulsing: view.visible
                }
            }

            PlainText {
                width: parent.width
                text: I18n.t("newProject.loading.title")
                font.family: I18n.boldFont2
                font.pixelSize: 20
                color: Theme.heading
                horizontalAlignment: Text.AlignHCenter
            }

            PlainText {
                width: parent.width
                text: I18n.t("newProject.loading.subtitle")
                font.family: I18n.regularFont2
                font.pixelSize: 13
                color: Theme.hint
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }

            ProgressStep {
                width: column.width
                step: 0
                progress: view.progress
            }

            ProgressStep {
                width: column.width
                step: 1
                progress: view.progress
            }

            ProgressStep {
                width: column.width
                step: 2
                progress: view.progress
            }

            PlainText {
                width: parent.width
                text: I18n.t("newProject.loading.queueNote") + "\n" + I18n.t("newProject.loading.processingNote")
                font.family: I18n.regularFont2
                font.pixelSize: 12
                color: Theme.muted
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }

            LoadingSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                Component.onCompleted: start()
            }
        }
    }
}
