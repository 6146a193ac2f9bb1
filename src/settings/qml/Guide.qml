pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Tavrin.Ui
import Tavrin.Settings
import Tavrin.Localization
import Tavrin.Platform

// The first-run guide: three illustrated pages, a Next button inside a progress ring, Previous and page markers.
Item {
    id: screen

    readonly property alias flow: flow
    readonly property real scale_: flow.scaleFor(width)
    readonly property bool wide: flow.landscape(width, height)
    property bool ringStarted: false

    signal dispatched(string name)

    function back() {
        flow.previous();
    }

    function showCompletionError() {
        flow.showCompletionError();
    }

    objectName: "guideScreen"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    GuidePage {
        id: flow

        onChangeStarted: change.restart()
        onFinished: screen.dispatched("guideCompleted")
        onStepIndexChanged: {
            if (screen.ringStarted)
                ring.animateTo(flow.progress);
        }
    }

    SequentialAnimation {
        id: change

        NumberAnimation {
            target: content
            property: "opacity"
            to: 0
            duration: 150
            easing.type: Easing.OutQuint
        }
        ScriptAction {
            script: flow.applyChange()
        }
        NumberAnimation {
            target: content
            property: "opacity"
            to: 1
            duration: 250
            easing.type: Easing.OutQuint
        }
        ScriptAction {
            script: flow.endChange()
        }
    }

    // The ring's first sweep waits until the screen has been drawn once, so it is seen whole.
    Timer {
        interval: 32
        running: screen.visible && screen.opacity >= 1 && !screen.ringStarted
        onTriggered: {
            screen.ringStarted = true;
            ring.progress = 0;
            ring.animateTo(flow.progress);
        }
    }

    GuideBackground {
        anchors.fill: parent
    }

    // Landscape puts the picture on the left 44 %; the texts and controls share the other column.
    readonly property real columnX: wide ? width * 0.44 : 0
    readonly property real columnWidth: wide ? width * 0.56 : width
    readonly property real controlsHeight: 76 * scale_ + 16 * scale_
    readonly property real controlsY: height - Platform.safeAreaBottom - controlsHeight - 12 * scale_

    Item {
        id: content

        anchors.fill: parent

        Image {
            id: picture

            objectName: "guidePicture"
            source: flow.picture
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 840
            smooth: true
            x: screen.wide ? 16 * screen.scale_ : 24 * screen.scale_
            y: screen.wide ? Platform.safeAreaTop + 16 * screen.scale_ : Platform.safeAreaTop + 32 * screen.scale_
            width: screen.wide ? screen.width * 0.44 - 32 * screen.scale_ : screen.width - 48 * screen.scale_
            height: screen.wide ? screen.height - y - Platform.safeAreaBottom - 16 * screen.scale_
                                : Math.max(0, texts.y - y - 16 * screen.scale_)
        }

        Column {
            id: texts

            x: screen.columnX + 24 * screen.scale_
            width: screen.columnWidth - 48 * screen.scale_
            spacing: 10 * screen.scale_
            y: screen.wide ? Math.max(Platform.safeAreaTop + 12, (screen.controlsY - height) / 2)
                           : screen.controlsY - height - 20 * screen.scale_

            Text {
                objectName: "guideTitle"
                width: parent.width
                text: flow.title
                font.family: I18n.boldFont2
                font.pixelSize: 20
                color: "#080B0F"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Text {
                objectName: "guideDescription"
                width: parent.width
                text: flow.description
                font.family: I18n.regularFont2
                font.pixelSize: 15
                lineHeight: 1.25
                color: "#080B0F"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
    }

    Item {
        id: controls

        x: screen.columnX + 20 * screen.scale_
        width: screen.columnWidth - 40 * screen.scale_
        y: screen.controlsY
        height: screen.controlsHeight

        Item {
            id: ringBox

            width: 76 * screen.scale_
            height: 76 * screen.scale_
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter

            GuideProgressRing {
                id: ring

                objectName: "guideRing"
                scale: screen.scale_
                transformOrigin: Item.TopLeft
            }

            Rectangle {
                id: nextButton

                objectName: "guideNext"
                anchors.centerIn: parent
                width: 60 * screen.scale_
                height: width
                radius: width / 2
                color: nextArea.pressed ? "#D8DDF0" : "#4351BC"
                enabled: flow.enabled

                Shape {
                    anchors.centerIn: parent
                    width: 20
                    height: 16
                    scale: screen.scale_
                    // Forward runs leftward when the text reads from the right.
                    transform: Scale {
                        origin.x: 10
                        xScale: I18n.isRTL ? -1 : 1
                    }

                    ShapePath {
                        strokeColor: nextArea.pressed ? "#4351BC" : "#FFFFFF"
                        strokeWidth: 2.2
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        joinStyle: ShapePath.RoundJoin
                        startX: 1
                        startY: 8

                        PathLine {
                            x: 19
                            y: 8
                        }
                        PathMove {
                            x: 12
                            y: 1
                        }
                        PathLine {
                            x: 19
                            y: 8
                        }
                        PathLine {
                            x: 12
                            y: 15
                        }
                    }
                }

                // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
                activeFocusOnTab: true
                Keys.onReturnPressed: flow.next()
                Keys.onEnterPressed: flow.next()
                Keys.onSpacePressed: flow.next()

                FocusRing {
                    shown: nextButton.activeFocus
                    radius: nextButton.radius + gap
                }

                MouseArea {
                    id: nextArea

                    anchors.fill: parent
                    onClicked: flow.next()
                }
            }
        }

        Text {
            id: previousButton

            objectName: "guidePrevious"
            visible: flow.stepIndex > 0
            enabled: flow.enabled
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: I18n.isRTL ? -2 * screen.scale_ : 0
            text: I18n.t("guide.previous")
            font.family: I18n.regularFont2
            font.pixelSize: 15 * screen.scale_
            color: "#080B0F"
            padding: 10

            // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
            activeFocusOnTab: true
            Keys.onReturnPressed: flow.previous()
            Keys.onEnterPressed: flow.previous()
            Keys.onSpacePressed: flow.previous()

            FocusRing {
                shown: previousButton.activeFocus
            }

            MouseArea {
                anchors.fill: parent
                onClicked: flow.previous()
            }
        }

        // Three dots and a wide marker that slides to the page, from the right in right-to-left layouts.
        Item {
            id: markers

            property real position: flow.stepIndex
            readonly property real dot: 8 * screen.scale_
            readonly property real step: 3 * dot
            readonly property real markerWidth: 4 * dot

            function at(p, w) {
                const left = p * step + (markerWidth - w) / 2;
                return I18n.isRTL ? width - left - w : left;
            }

            objectName: "guideIndicators"
            enabled: false
            width: 2 * step + markerWidth
            height: dot
            anchors.centerIn: parent

            Behavior on position {
                NumberAnimation {
                    duration: 500
                    easing.type: Easing.InOutQuad
                }
            }

            Repeater {
                model: 3

                Rectangle {
                    required property int index

                    x: markers.at(index, width)
                    width: markers.dot
                    height: markers.dot
                    radius: 4
                    color: "#D8D8D8"
                }
            }

            Rectangle {
                objectName: "guideActiveMarker"
                x: markers.at(markers.position, width)
                width: markers.markerWidth
                height: markers.dot
                radius: 4
                color: "#4351BC"
            }
        }
    }
}
