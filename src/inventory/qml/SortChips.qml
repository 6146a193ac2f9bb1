pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// A strip of toggle chips that scrolls sideways; in right-to-left layouts it opens at its right end.
Item {
    id: strip

    // [{name, label}] in reading order.
    property var chips: []
    property string selected
    property color selectedColor: Theme.heading

    signal picked(string name)

    implicitHeight: 40
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Image {
        id: filter

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        sourceSize.width: 44
        sourceSize.height: 44
        source: "qrc:/pictures/inventory-filter.svg"
    }

    Flickable {
        id: flick

        anchors.left: filter.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        height: parent.height
        contentWidth: chipRow.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentWidthChanged: endTimer.restart()
        onWidthChanged: endTimer.restart()

        Row {
            id: chipRow

            // Laid out by hand: the chips come in reverse in right-to-left layouts, so the first one ends on the right.
            LayoutMirroring.enabled: false
            x: I18n.isRTL ? Math.max(0, flick.width - width) : 0
            y: 4
            spacing: 6

            Repeater {
                model: I18n.isRTL ? strip.chips.slice().reverse() : strip.chips

                T.AbstractButton {
                    id: chip

                    required property var modelData
                    readonly property bool on: strip.selected === modelData.name

                    objectName: "chip_" + modelData.name
                    width: Math.max(68, Math.ceil(implicitContentWidth) + 14)
                    height: 32
                    focusPolicy: Qt.TabFocus
                    Keys.onReturnPressed: ButtonKeys.press(chip)
                    Keys.onEnterPressed: ButtonKeys.press(chip)
                    FocusRing {}
                    onClicked: {
                        if (!on)
                            strip.picked(modelData.name);
                    }

                    background: Rectangle {
                        radius: 16
                        color: chip.on ? strip.selectedColor : Theme.white
                        border.width: chip.on ? 0 : 1
                        border.color: "#D5DAE3"
                    }

                    contentItem: PlainText {
                        text: chip.modelData.label
                        font.family: I18n.boldFont2
                        font.pixelSize: 12
                        color: chip.on ? Theme.white : Theme.heading
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }

    Timer {
        id: endTimer

        interval: 50
        running: true
        // A mirrored strip shows its start, the right end, first.
        onTriggered: flick.contentX = I18n.isRTL ? Math.max(0, flick.contentWidth - flick.width) : 0
    }
}
