import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// Colours, dimensions, labels and the text size of the sheet drawing; each change draws again.
BottomSheet {
    id: sheet

    property ResultViewer viewer

    objectName: "displaySettingsSheet"

    SettingSwitch {
        objectName: "colorModeSwitch"
        label: I18n.t("duzova.settings.coloredPieces")
        checked: sheet.viewer.colorMode
        onToggled: on => sheet.viewer.colorMode = on
    }

    SettingSwitch {
        objectName: "showDimsSwitch"
        label: I18n.t("duzova.settings.showDimensions")
        checked: sheet.viewer.showDims
        onToggled: on => sheet.viewer.showDims = on
    }

    SettingSwitch {
        objectName: "showTagsSwitch"
        label: I18n.t("duzova.settings.showLabels")
        checked: sheet.viewer.showTags
        onToggled: on => sheet.viewer.showTags = on
    }

    Item {
        width: parent.width
        height: 48
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true

        PlainText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.t("duzova.settings.textSize") + " " + sheet.viewer.toFaDigits(sheet.viewer.fontScale.toFixed(1))
            font.pixelSize: 14
        }

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            HeaderButton {
                objectName: "fontDecrease"
                iconName: "down"
                onClicked: sheet.viewer.decreaseFonts()
            }

            HeaderButton {
                objectName: "fontReset"
                iconName: "rotate"
                onClicked: sheet.viewer.resetFonts()
            }

            HeaderButton {
                objectName: "fontIncrease"
                iconName: "up"
                onClicked: sheet.viewer.increaseFonts()
            }
        }
    }
}
