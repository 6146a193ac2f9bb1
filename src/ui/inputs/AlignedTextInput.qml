import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// A text field with an icon at its start edge, which iconOffsetY moves up or down.
T.TextField {
    id: input

    property string iconName
    property real iconOffsetY: 0

    objectName: "alignedTextInput"
    implicitWidth: 240
    implicitHeight: 44
    leftPadding: I18n.isRTL ? 14 : (iconName ? 42 : 14)
    rightPadding: I18n.isRTL ? (iconName ? 42 : 14) : 14
    verticalAlignment: TextInput.AlignVCenter
    font.family: I18n.regularFont2
    font.pixelSize: 14
    color: Theme.ink
    selectionColor: Theme.selection
    selectedTextColor: Theme.ink
    placeholderTextColor: Theme.muted
    selectByMouse: true
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    FocusRing {
        held: input.activeFocus
        reason: input.focusReason
        field: input
        radius: 16
    }

    background: Panel {
        radius: 14
        color: Theme.white
        borderWidth: 1
        borderColor: input.activeFocus ? Theme.primary : "#D5DAE3"

        Icon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            y: (parent.height - height) / 2 + input.iconOffsetY
            width: 20
            height: 20
            name: input.iconName
            color: Theme.muted
        }

        PlainText {
            x: input.leftPadding
            width: parent.width - input.leftPadding - input.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: !input.text && !input.activeFocus
            text: input.placeholderText
            color: Theme.muted
            font: input.font
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }
    }
}
