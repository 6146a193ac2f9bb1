import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One material of a material sheet, in reading order: a radio, its name, its size and whether it may turn, with
// dividers between. A long name takes two lines and a taller row, measured in the regular face on every row, so
// that a choice never changes a row's height.
Rectangle {
    id: row

    property string name
    property string size
    property bool rotates: false
    property bool selected: false
    property color selectedColor: "#ECFAFD"

    signal picked

    readonly property bool twoLines: Math.ceil(measure.advanceWidth) > width - 224 - 4

    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    width: parent ? parent.width : 0
    height: twoLines ? 72 : 54
    radius: 10
    color: selected ? selectedColor : Theme.white

    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: row.picked()
    Keys.onEnterPressed: row.picked()
    Keys.onSpacePressed: row.picked()

    FocusRing {
        shown: row.activeFocus
    }

    TapHandler {
        onTapped: row.picked()
    }

    TextMetrics {
        id: measure

        text: row.name
        font.family: I18n.regularFont2
        font.pixelSize: 13
    }

    Rectangle {
        objectName: "materialRadio"
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: 14
        border.width: 2
        border.color: row.selected ? "#245BFF" : "#AAB5C8"

        Rectangle {
            anchors.centerIn: parent
            width: 14
            height: 14
            radius: 7
            color: "#245BFF"
            visible: row.selected
        }
    }

    PlainText {
        anchors.left: parent.left
        anchors.leftMargin: 44
        y: row.twoLines ? 9 : 11
        width: row.width - 224
        height: row.twoLines ? row.height - 10 : 40
        text: row.name
        font.family: row.selected ? I18n.boldFont2 : I18n.regularFont2
        font.pixelSize: 13
        color: Theme.heading
        wrapMode: Text.Wrap
        maximumLineCount: 2
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        objectName: "materialDivider"
        anchors.right: parent.right
        anchors.rightMargin: 175
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: row.twoLines ? 42 : 30
        color: "#DCE3EE"
    }

    PlainText {
        anchors.right: parent.right
        anchors.rightMargin: 52
        width: 100
        height: row.height
        text: row.size
        font.family: row.selected ? I18n.boldFont2 : I18n.regularFont2
        font.pixelSize: 12
        color: Theme.heading
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        objectName: "materialDivider"
        anchors.right: parent.right
        anchors.rightMargin: 45
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: row.twoLines ? 42 : 30
        color: "#DCE3EE"
    }

    Icon {
        objectName: row.rotates ? "rotate" : "noRotate"
        anchors.right: parent.right
        anchors.rightMargin: 11
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25
        name: row.rotates ? "rotate" : "noRotate"
        color: row.rotates ? "#245BFF" : "#C4CBD6"
    }
}
