import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One row of the display settings: its label and a tick box.
Item {
    id: row

    property string label
    property alias checked: box.checked

    signal toggled(bool on)

    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    width: parent ? parent.width : 0
    height: 44

    PlainText {
        anchors.left: parent.left
        anchors.right: box.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        font.pixelSize: 14
        elide: Text.ElideRight
    }

    TickBox {
        id: box

        objectName: row.objectName + "Box"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        onClicked: row.toggled(checked)
    }
}
