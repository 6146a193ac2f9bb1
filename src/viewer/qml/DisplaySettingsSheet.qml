pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// Colours, dimensions, labels and the text size of the sheet drawing; each change draws again.
BottomSheet {
    id: sheet

    property ResultViewer viewer

    objectName: "displaySettingsSheet"
    title: I18n.t("store.quickSettings.title")
    dragWholeSheet: true
    dragFloor: 75
    hideDuration: 420
    linearFling: true
    // A second close during the slide-out starts it again from where the sheet stands.
    closeRestarts: true
    // 404 high over the inset: three switch rows 58 high and 14 apart from 70, the text size row at 286.
    margin: 18
    handleY: 18
    headerHeight: 70
    bodySpacing: 14
    bodyBottom: 36

    component StepButton: Rectangle {
        id: step

        property bool plus: false

        signal clicked

        width: 40
        height: 40
        radius: 20
        color: tap.pressed ? "#EEF3FF" : Theme.white
        border.color: "#DCE4F5"

        Rectangle {
            anchors.centerIn: parent
            width: 14
            height: 2
            color: "#2764FF"
        }

        Rectangle {
            visible: step.plus
            anchors.centerIn: parent
            width: 2
            height: 14
            color: "#2764FF"
        }

        // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
        activeFocusOnTab: true
        Keys.onReturnPressed: step.clicked()
        Keys.onEnterPressed: step.clicked()
        Keys.onSpacePressed: step.clicked()

        FocusRing {
            shown: step.activeFocus
        }

        TapHandler {
            id: tap

            onTapped: step.clicked()
        }
    }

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

    Panel {
        id: sizeRow

        objectName: "textSizeRow"
        width: parent.width
        height: 82
        radius: 14
        color: Theme.white
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true

        PlainText {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: stepper.left
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.t("duzova.settings.textSize")
            font.pixelSize: 14
            color: Theme.heading
            elide: Text.ElideRight
        }

        // Minus, the value and plus, in reading order.
        Rectangle {
            id: stepper

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(202, 0.47 * sizeRow.width)
            height: 56
            radius: 28
            color: "#F1F5FF"

            StepButton {
                objectName: "fontDecrease"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                onClicked: sheet.viewer.decreaseFonts()
            }

            PlainText {
                objectName: "fontScaleValue"
                anchors.centerIn: parent
                // Persian digits only in right to left.
                text: I18n.isRTL ? sheet.viewer.toFaDigits(sheet.viewer.fontScale.toFixed(1))
                                 : sheet.viewer.fontScale.toFixed(1)
                font.family: I18n.boldFont2
                font.pixelSize: 16
                color: "#2764FF"
                // Tab reaches it and Enter or Space brings the text back to its size, as a tap does.
                activeFocusOnTab: true
                Keys.onReturnPressed: sheet.viewer.resetFonts()
                Keys.onEnterPressed: sheet.viewer.resetFonts()
                Keys.onSpacePressed: sheet.viewer.resetFonts()

                FocusRing {
                    shown: parent.activeFocus
                }

                // A tap on the value brings the text back to its size.
                TapHandler {
                    objectName: "fontReset"
                    onTapped: sheet.viewer.resetFonts()
                }
            }

            StepButton {
                objectName: "fontIncrease"
                plus: true
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                onClicked: sheet.viewer.increaseFonts()
            }
        }
    }
}
