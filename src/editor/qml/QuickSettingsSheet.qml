import QtQuick
import Tavrin.Ui
import Tavrin.Editor
import Tavrin.Localization

// The grid's display preferences; each switch takes effect and is stored at once.
BottomSheet {
    id: sheet

    required property PieceModel pieces

    objectName: "quickSettingsSheet"
    title: I18n.t("store.quickSettings.title")
    showDuration: 550
    hideDuration: 420
    dragStripHeight: 0
    closeRestarts: true
    // Cards 54 high and 64 apart from 62: 390 high for a sheet project, 198 for a profile one, over the inset.
    headerHeight: 62
    bodySpacing: 10
    bodyBottom: 18

    SettingCard {
        objectName: "labelSetting"
        width: parent.width
        text: I18n.t("newProject.showLabelColumn")
        checked: sheet.pieces.showLabel
        onToggled: on => sheet.pieces.setPreference("label", on)
    }

    SettingCard {
        objectName: "rowEnabledSetting"
        width: parent.width
        text: I18n.t("newProject.showRowEnabledAction")
        checked: sheet.pieces.showRowEnabled
        onToggled: on => sheet.pieces.setPreference("rowEnabled", on)
    }

    SettingCard {
        objectName: "rotationSetting"
        visible: !sheet.pieces.bars
        width: parent.width
        text: I18n.t("newProject.showRotationColumn")
        checked: sheet.pieces.showRotation
        onToggled: on => sheet.pieces.setPreference("rotation", on)
    }

    SettingCard {
        objectName: "edgeBandSetting"
        visible: !sheet.pieces.bars
        width: parent.width
        text: I18n.t("newProject.showEdgeBandColumn")
        checked: sheet.pieces.showEdgeBand
        onToggled: on => sheet.pieces.setPreference("edgeBand", on)
    }

    SettingCard {
        objectName: "includeEdgeBandSetting"
        visible: !sheet.pieces.bars
        width: parent.width
        text: I18n.t("newProject.includeEdgeBandInCut")
        checked: sheet.pieces.includeEdgeBand
        enabled: sheet.pieces.showEdgeBand
        onToggled: on => sheet.pieces.setPreference("includeEdgeBand", on)
    }
}
