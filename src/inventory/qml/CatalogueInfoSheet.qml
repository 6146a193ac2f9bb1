pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// What the catalogue's columns mean.
BottomSheet {
    id: sheet

    property string unit: "CM"

    objectName: "catalogueInfoSheet"
    // The back key closes the sheet first, as a tap on the dim does.
    closesOnBackKey: true
    title: I18n.t("pages.help.title")
    dragWholeSheet: true
    dragFloor: 90
    // The title under the handle, the notes from 46, 7 apart, wrapped at the width less 60; 8 under the last, and no
    // inset.
    titleY: 18
    margin: 20
    headerHeight: 46
    bodySpacing: 7
    bodyBottom: 8
    safeBottom: 0
    minimumHeight: 205
    surface: Theme.white

    Repeater {
        model: [
            I18n.format("pages.help.unit", { unit: I18n.t(sheet.unit === "MM" ? "pages.unit.mm" : "pages.unit.cm") }),
            I18n.t("pages.help.standardSizes"),
            I18n.t("pages.help.rotate"),
            I18n.t("pages.help.price")
        ]

        Item {
            id: note

            objectName: "catalogueNoteRow"
            required property string modelData

            width: parent ? parent.width : 0
            height: Math.max(28, Math.ceil(noteText.contentHeight) + 3)
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true

            Rectangle {
                anchors.left: parent.left
                anchors.leftMargin: 4
                y: 14
                width: 6
                height: 6
                radius: 3
                color: Theme.primary
            }

            PlainText {
                id: noteText

                objectName: "catalogueNote"
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: parent.right
                text: note.modelData
                font.family: I18n.regularFont2
                font.pixelSize: 13
                color: Theme.hint
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
