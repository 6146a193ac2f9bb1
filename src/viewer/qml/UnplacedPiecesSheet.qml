pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// The pieces the plan could not place, searchable by material, code or size.
BottomSheet {
    id: sheet

    property ResultViewer viewer
    property string query

    objectName: "unplacedPiecesSheet"
    title: viewer.fmtFa(viewer.unplacedCount) + " " + I18n.t("duzova.unplacedSheet.title")

    PlainText {
        width: parent.width
        text: I18n.t("duzova.unplacedSheet.description")
        wrapMode: Text.Wrap
        color: Theme.hint
    }

    TextInputField {
        width: parent.width
        placeholderText: I18n.t("duzova.unplacedSheet.search")
        onTextChanged: sheet.query = text.trim()
    }

    Repeater {
        model: sheet.viewer.revision >= 0 ? sheet.viewer.unplacedMatching(sheet.query) : []

        Panel {
            id: unplacedRow

            required property var modelData

            objectName: "unplacedRow"
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true
            width: parent.width
            height: 48
            radius: 12
            color: Theme.white

            PlainText {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 100
                text: unplacedRow.modelData.material + " · " + unplacedRow.modelData.code + " · " + unplacedRow.modelData.size
                elide: Text.ElideRight
            }

            PlainText {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: unplacedRow.modelData.count + " " + I18n.t("duzova.unplacedSheet.countUnit")
                font.family: I18n.boldFont2
            }
        }
    }

    footer: SheetButton {
        width: parent.width
        text: I18n.t("duzova.unplacedSheet.done")
        onClicked: sheet.dismiss()
    }
}
