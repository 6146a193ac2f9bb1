import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One material of the selection sheet: a radio, its name, its size and whether it may turn.
Rectangle {
    id: row

    property var material: ({})
    property bool selected: false

    signal picked

    objectName: "materialRow" + (material.id || "")
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    width: parent ? parent.width : 0
    // Measured in the regular face on every row, so that a choice never changes a row's height.
    readonly property bool twoLines: Math.ceil(measure.advanceWidth) > width - 224 - 4
    height: twoLines ? 72 : 54
    radius: 10
    color: selected ? "#ECFAFD" : Theme.white

    TapHandler {
        onTapped: row.picked()
    }

    TextMetrics {
        id: measure

        text: row.material.name || ""
        font.family: I18n.regularFont2
        font.pixelSize: 13
    }

    Rectangle {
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
        id: name

        anchors.left: parent.left
        anchors.leftMargin: 44
        y: row.twoLines ? 9 : 11
        width: row.width - 224
        height: row.twoLines ? row.height - 10 : 40
        text: row.material.name || ""
        font.family: row.selected ? I18n.boldFont2 : I18n.regularFont2
        font.pixelSize: 13
        color: Theme.heading
        wrapMode: Text.Wrap
        maximumLineCount: 2
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 175
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: row.height > 54 ? 42 : 30
        color: "#DCE3EE"
    }

    PlainText {
        anchors.right: parent.right
        anchors.rightMargin: 52
        width: 100
        height: row.height
        text: row.material.size || ""
        font.family: row.selected ? I18n.boldFont2 : I18n.regularFont2
        font.pixelSize: 12
        color: Theme.heading
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 45
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: row.height > 54 ? 42 : 30
        color: "#DCE3EE"
    }

    Icon {
        objectName: row.material.rotates ? "rotate" : "noRotate"
        anchors.right: parent.right
        anchors.rightMargin: 11
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25
        name: row.material.rotates ? "rotate" : "noRotate"
        color: row.material.rotates ? "#245BFF" : "#C4CBD6"
    }
}
