import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// A material in the material sheet: a radio mark, its name, its sizes and whether it may be turned.
T.AbstractButton {
    id: choice

    property var material: ({})
    property bool selected: false

    signal picked

    objectName: "materialRow_" + material.id
    implicitHeight: name.lineCount > 1 ? 72 : 54
    focusPolicy: Qt.NoFocus
    onClicked: picked()
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    background: Panel {
        radius: 12
        color: choice.selected ? "#EAF0FF" : Theme.white
        borderWidth: 1
        borderColor: choice.selected ? "#B9CBFA" : "#E3E7EE"
    }

    contentItem: Item {}

    Item {
        anchors.fill: parent

        Rectangle {
            id: radio

            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            border.width: 2
            border.color: choice.selected ? Theme.primary : "#9AA4B8"

            Rectangle {
                anchors.centerIn: parent
                visible: choice.selected
                width: 10
                height: 10
                radius: 5
                color: Theme.primary
            }
        }

        PlainText {
            id: name

            anchors.left: radio.right
            anchors.leftMargin: 10
            anchors.right: sizes.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: choice.material.name || ""
            font.family: choice.selected ? I18n.boldFont2 : I18n.regularFont2
            font.pixelSize: 13
            color: Theme.heading
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }

        PlainText {
            id: sizes

            anchors.right: turn.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 100
            text: I18n.digits(choice.material.sizes || "")
            font.family: I18n.regularFont2
            font.pixelSize: 12
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
        }

        Icon {
            id: turn

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            name: "rotate"
            color: choice.material.rotatable ? Theme.primary : "#C3CAD6"
        }
    }
}
