import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// The success line above the cards, with the unplaced pieces notice and the display settings action.
Item {
    id: row

    property ResultViewer viewer

    signal settingsClicked
    signal unplacedClicked

    objectName: "resultHeaderRow"
    height: column.height + 20

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: settingsButton.left
        anchors.rightMargin: 8
        y: 10
        spacing: 2

        PlainText {
            width: parent.width
            text: I18n.t("duzova.inlineSuccess")
            font.family: Theme.bold
            font.pixelSize: 15
            color: Theme.heading
            elide: Text.ElideRight
        }

        PlainText {
            width: parent.width
            text: row.viewer.elapsedText || I18n.t("duzova.inlineSubtitle")
            font.pixelSize: 12
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        PlainText {
            objectName: "unplacedNotice"
            visible: row.viewer.unplacedCount > 0
            text: row.viewer.fmtFa(row.viewer.unplacedCount) + " " + I18n.t("duzova.unplacedPieces") + " — "
                  + I18n.t("duzova.viewUnplacedPieces")
            font.pixelSize: 12
            color: Theme.alarm

            TapHandler {
                onTapped: row.unplacedClicked()
            }
        }
    }

    HeaderButton {
        id: settingsButton

        objectName: "displaySettingsButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 8
        iconName: "settings"
        onClicked: row.settingsClicked()
    }
}
