import QtQuick
import QtQuick.Templates as T
import Tavrin.Home
import Tavrin.Localization
import Tavrin.Ui

// The panel of the current announcement. The queue decides what is shown and what each button does.
T.Popup {
    id: adPanel

    required property AdvertisementQueue queue
    // The picture area fills in once the panel has grown.
    property bool grown: false
    readonly property real fullWidth: Math.round((parent ? parent.width : 0) * 0.7)
    readonly property real fullHeight: Math.round((parent ? parent.height : 0) * 0.7)

    objectName: "advertisementModal"
    parent: T.Overlay.overlay
    modal: true
    // It holds the keyboard while it stands, so that Tab walks its close and its buttons.
    focus: true
    visible: queue.open
    closePolicy: T.Popup.NoAutoClose
    padding: 0
    width: 0
    height: 0
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)
    // The back key closes the announcement as its close does, before the screen beneath has a say; a forced update,
    // which has no close, stays, and the screen beneath has no say either.
    function backKey() {
        adPanel.queue.dismiss();
    }

    onAboutToShow: {
        (contentItem as FocusHold).take();
        TopLayer.raise(adPanel);
    }
    onOpened: {
        grown = false;
        growth.restart();
    }
    onClosed: {
        TopLayer.remove(adPanel);
        growth.stop();
        grown = false;
        width = 0;
        height = 0;
        (contentItem as FocusHold).giveBack();
    }

    Component.onDestruction: TopLayer.remove(adPanel)

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.65)
    }

    ParallelAnimation {
        id: growth

        // Grown, the panel keeps its share of a window that is resized.
        onFinished: {
            adPanel.width = Qt.binding(() => adPanel.fullWidth);
            adPanel.height = Qt.binding(() => adPanel.fullHeight);
            adPanel.grown = adPanel.queue.open;
        }

        NumberAnimation { target: adPanel; property: "width"; from: 0; to: adPanel.fullWidth; duration: 500; easing.type: Easing.InOutQuint }
        NumberAnimation { target: adPanel; property: "height"; from: 0; to: adPanel.fullHeight; duration: 500; easing.type: Easing.InOutQuint }
    }

    background: Panel {
        radius: 12
        color: Theme.white
        clip: true
    }

    // Takes the focus when the panel shows, keeps Tab within it and gives the focus back when it closes.
    contentItem: FocusHold {
        objectName: "advertisementFocus"
        popup: adPanel
    }

    Item {
        anchors.fill: parent
        clip: true

        Item {
            id: header

            width: parent.width
            height: 44

            PlainText {
                objectName: "advertisementTitle"
                anchors.fill: parent
                anchors.leftMargin: 44
                anchors.rightMargin: 44
                text: adPanel.queue.title
                font.family: I18n.boldFont
                font.pixelSize: 16
                color: adPanel.queue.titleColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            Rectangle {
                objectName: "advertisementClose"
                visible: !adPanel.queue.forced
                width: 32
                height: 32
                radius: 16
                x: I18n.isRTL ? parent.width - width - 6 : 6
                y: 6
                color: Theme.menuIcon
                activeFocusOnTab: visible
                Keys.onReturnPressed: adPanel.queue.dismiss()
                Keys.onEnterPressed: adPanel.queue.dismiss()
                Keys.onSpacePressed: adPanel.queue.dismiss()

                FocusRing {
                    shown: parent.activeFocus
                    radius: 18
                }

                Icon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    name: "close"
                    color: Theme.white
                }

                TapHandler {
                    onTapped: adPanel.queue.dismiss()
                }
            }
        }

        Rectangle {
            id: pictureArea

            objectName: "advertisementPicture"
            anchors.top: header.bottom
            anchors.bottom: footer.visible ? footer.top : parent.bottom
            width: parent.width
            visible: adPanel.grown
            color: adPanel.queue.backColor

            Image {
                objectName: "advertisementImage"
                anchors.fill: parent
                anchors.margins: 8
                source: adPanel.grown ? adPanel.queue.picture : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
            }
        }

        Row {
            id: footer

            objectName: "advertisementFooter"
            visible: adPanel.queue.buttons.length > 0
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            height: 44
            spacing: 1
            layoutDirection: I18n.isRTL ? Qt.RightToLeft : Qt.LeftToRight

            Repeater {
                model: adPanel.queue.buttons
                // The delegate only says it was tapped; the queue is reached from here.
                onItemAdded: (index, item) => item.chosen.connect(() => adPanel.queue.press(index))

                Item {
                    id: button

                    required property var modelData
                    required property int index

                    signal chosen

                    objectName: "advertisementButton" + index
                    width: label.implicitWidth + icon.width + 5 + 8
                    height: 44
                    // Tab reaches it and Enter or Space chooses it as a tap does; only the keyboard shows the ring.
                    activeFocusOnTab: true
                    Keys.onReturnPressed: button.chosen()
                    Keys.onEnterPressed: button.chosen()
                    Keys.onSpacePressed: button.chosen()

                    FocusRing {
                        shown: button.activeFocus
                    }

                    Row {
                        anchors.centerIn: parent
                        spacing: 5
                        layoutDirection: I18n.isRTL ? Qt.RightToLeft : Qt.LeftToRight

                        Icon {
                            id: icon

                            width: 18
                            height: 18
                            anchors.verticalCenter: parent.verticalCenter
                            name: button.modelData.icon
                            color: "#000000"
                        }

                        PlainText {
                            id: label

                            anchors.verticalCenter: parent.verticalCenter
                            anchors.verticalCenterOffset: -4
                            text: button.modelData.text
                            font.family: I18n.boldFont
                            font.pixelSize: 15
                            color: "#000000"
                        }
                    }

                    TapHandler {
                        onTapped: button.chosen()
                    }
                }
            }
        }
    }
}
