import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// The floating bar at the bottom of the home screen: four items and a raised add button in the middle.
// Items are {label, icon, event}; an empty event marks the screen that shows the bar. The owner passes them
// left to right, already reversed for right-to-left layouts; the bar never reorders them.
Item {
    id: bar

    property var items: []
    readonly property real slotWidth: width / 5
    readonly property real addDiameter: width < 340 ? 64 : 72
    readonly property alias addButton: addButton

    signal triggered(string event)
    signal addClicked

    // The slot, counted from the left, of the place that comes so many places after the start edge in reading order.
    function slotFor(place) {
        return I18n.isRTL ? 4 - place : place;
    }

    objectName: "bottomNavigation"
    implicitHeight: 76
    height: 76

    Panel {
        anchors.fill: parent
        radius: 28
        color: Theme.barSurface
    }

    // Declared in reading order, which the focus chain follows: the four items from the start edge, then the add
    // button, which stands raised out of the bar as the screen's own action.
    NavigationItem {
        readonly property int slot: bar.slotFor(0)
        x: bar.slotWidth * slot + 3
        width: bar.slotWidth - 6
        entry: bar.items.length > slot ? bar.items[slot] : null
        onClicked: if (entry.event) bar.triggered(entry.event)
    }

    NavigationItem {
        readonly property int slot: bar.slotFor(1)
        x: bar.slotWidth * slot + 3
        width: bar.slotWidth - 6
        entry: bar.items.length > slot ? bar.items[slot] : null
        onClicked: if (entry.event) bar.triggered(entry.event)
    }

    NavigationItem {
        readonly property int slot: bar.slotFor(3)
        x: bar.slotWidth * slot + 3
        width: bar.slotWidth - 6
        entry: bar.items.length > slot ? bar.items[slot] : null
        onClicked: if (entry.event) bar.triggered(entry.event)
    }

    NavigationItem {
        readonly property int slot: bar.slotFor(4)
        x: bar.slotWidth * slot + 3
        width: bar.slotWidth - 6
        entry: bar.items.length > slot ? bar.items[slot] : null
        onClicked: if (entry.event) bar.triggered(entry.event)
    }

    T.AbstractButton {
        id: addButton

        objectName: "navigationAddProject"
        x: (bar.width - width) / 2
        y: -18 - (height - bar.addDiameter) / 2
        width: Math.max(80, bar.addDiameter)
        height: Math.max(80, bar.addDiameter)
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: ButtonKeys.press(addButton)
        Keys.onEnterPressed: ButtonKeys.press(addButton)
        // Round, about the drawn button rather than its larger touch area.
        FocusRing {
            anchors.margins: (addButton.width - bar.addDiameter) / 2 - gap
            radius: bar.addDiameter / 2 + gap
        }
        onClicked: bar.addClicked()

        Rectangle {
            anchors.centerIn: parent
            width: bar.addDiameter
            height: width
            radius: width / 2
            color: Theme.barSurface

            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 8
                height: width
                radius: width / 2
                color: addButton.down ? Theme.indigoPressed : Theme.indigo

                Icon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    name: "plus"
                    color: Theme.white
                }
            }
        }
    }
}
