pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// The two column switches of the inventory grid; each change is stored and the grid is built again.
BottomSheet {
    id: sheet

    property bool showTrims: false
    property bool showLabel: false

    signal trimsToggled(bool on)
    signal labelToggled(bool on)

    objectName: "storeQuickSettingsSheet"
    // The back key closes the sheet first, as a tap on the dim does.
    closesOnBackKey: true
    title: I18n.t("store.quickSettings.title")
    dragWholeSheet: true
    dragFloor: 75
    minimumHeight: 205 + safeBottom

    Repeater {
        model: [{ name: "quickTrims", key: "store.quickSettings.fixedTrim" }, { name: "quickLabel", key: "store.quickSettings.label" }]

        Item {
            id: line

            required property var modelData
            required property int index

            width: parent ? parent.width : 0
            height: 52
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true

            PlainText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.t(line.modelData.key)
                font.family: I18n.boldFont2
                font.pixelSize: 14
                color: Theme.heading
            }

            ToggleSwitch {
                objectName: line.modelData.name
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: line.index === 0 ? sheet.showTrims : sheet.showLabel
                onToggled: line.index === 0 ? sheet.trimsToggled(checked) : sheet.labelToggled(checked)
            }
        }
    }
}
