import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One row of the display settings: a white panel with its label and a switch at the end.
Panel {
    id: row

    property string label
    property bool checked: false

    signal toggled(bool on)

    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    width: parent ? parent.width : 0
    height: 58
    radius: 14
    color: Theme.white

    PlainText {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: track.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        font.pixelSize: 14
        color: Theme.heading
        elide: Text.ElideRight
    }

    Rectangle {
        id: track

        objectName: row.objectName + "Box"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 58
        height: 36
        radius: 18
        color: row.checked ? "#2764FF" : "#CBD5E1"

        Behavior on color {
            ColorAnimation { duration: 150 }
        }

        Rectangle {
            // On lies at the end the row reads towards.
            x: row.checked !== I18n.isRTL ? parent.width - width - 4 : 4
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: Theme.white

            Behavior on x {
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
        }

        // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
        activeFocusOnTab: true
        Keys.onReturnPressed: { row.checked = !row.checked; row.toggled(row.checked); }
        Keys.onEnterPressed: { row.checked = !row.checked; row.toggled(row.checked); }
        Keys.onSpacePressed: { row.checked = !row.checked; row.toggled(row.checked); }

        FocusRing {
            shown: track.activeFocus
            radius: track.height / 2 + gap
        }

        TapHandler {
            onTapped: {
                row.checked = !row.checked;
                row.toggled(row.checked);
            }
        }
    }
}
