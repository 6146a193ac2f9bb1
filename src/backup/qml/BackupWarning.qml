import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The pale yellow box that says a restore replaces everything.
Panel {
    id: box

    property real scale_: 1

    objectName: "databaseBackupWarning"
    implicitHeight: Math.max(48 * scale_, text.implicitHeight + 24 * scale_)
    radius: 12 * scale_
    color: "#FFF6D6"
    borderWidth: 1
    borderColor: "#F2D27A"

    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true

        Icon {
            id: icon

            anchors.left: parent.left
            anchors.leftMargin: 12 * box.scale_
            anchors.verticalCenter: parent.verticalCenter
            width: 22 * box.scale_
            height: width
            name: "warning"
            color: "#A16207"
        }

        PlainText {
            id: text

            x: I18n.isRTL ? 12 * box.scale_ : 44 * box.scale_
            width: parent.width - 56 * box.scale_
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.t("backup.warning")
            font.pixelSize: 13 * box.scale_
            color: "#713F12"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            LayoutMirroring.enabled: false
        }
    }
}
