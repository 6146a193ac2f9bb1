import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The selected layout's title, its size in the settings' unit, its material and its stock label.
Item {
    id: heading

    property var heading: ({})

    objectName: "pageHeading"
    height: heading.heading.title ? (heading.heading.inventory ? 88 : 58) : 0
    visible: !!heading.heading.title

    Icon {
        id: icon

        objectName: "pageHeadingIcon"
        anchors.left: parent.left
        anchors.leftMargin: 16
        y: 4
        width: 42
        height: 42
        name: "sheets"
        color: Theme.heading
    }

    Panel {
        id: chip

        objectName: "pageHeadingChip"
        visible: !!heading.heading.material
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 8
        width: Math.min(0.48 * heading.width, Math.max(92, (heading.heading.material || "").length * 5.5 + 20))
        height: 30
        radius: 12
        color: Theme.white

        PlainText {
            x: 6
            width: parent.width - 12
            height: 30
            text: heading.heading.material || ""
            font.pixelSize: 10
            color: "#475569"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    // From the icon to the chip, or to 20 from the far edge without one; the size line overlaps the title's box.
    Item {
        anchors.left: icon.right
        // Right to left 8 from the icon, left to right 10.
        anchors.leftMargin: LayoutMirroring.enabled ? 8 : 10
        anchors.right: chip.visible ? chip.left : parent.right
        anchors.rightMargin: chip.visible ? 10 : 20
        height: 51

        PlainText {
            objectName: "pageHeadingTitle"
            width: Math.max(80, parent.width)
            height: 27
            text: heading.heading.title || ""
            font.family: I18n.boldFont2
            font.pixelSize: 14
            color: Theme.heading
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        PlainText {
            objectName: "pageHeadingSize"
            y: 24
            width: Math.max(80, parent.width)
            height: 27
            text: heading.heading.size || ""
            font.pixelSize: 12
            // Set smaller rather than cut where the chip leaves too little room.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            color: "#94A3B8"
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    Panel {
        visible: !!heading.heading.inventory
        anchors.left: icon.right
        // Right to left 8 from the icon, left to right 10.
        anchors.leftMargin: LayoutMirroring.enabled ? 8 : 10
        y: 54
        width: Math.min(heading.width - 40, Math.max(52, stockLabel.implicitWidth + 20))
        height: 26
        radius: 12
        color: Theme.white

        PlainText {
            id: stockLabel

            x: 8
            width: parent.width - 16
            height: 26
            text: heading.heading.inventory || ""
            font.pixelSize: 10
            color: "#475569"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
