import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// The action button of a sheet: filled when primary, outlined otherwise.
T.Button {
    id: button

    property bool primary: true
    property real radius: 12
    // Moves the label down from the middle, where a face sits high in its line.
    property real labelOffset: 0
    property string labelName: "sheetButtonLabel"
    // A line icon before the caption, in the caption's colour.
    property string iconName
    property real iconSize: 20
    property real iconGap: 8
    // The primary fill in its three states.
    property color fill: Theme.primary
    property color fillPressed: Theme.primaryPressed
    property color fillDisabled: Theme.primaryDisabled

    objectName: "sheetButton"
    implicitWidth: Math.max(120, contentItem.implicitWidth + 32)
    implicitHeight: Theme.buttonHeight
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}
    font.family: Theme.bold
    font.pixelSize: 14

    background: Panel {
        radius: button.radius
        color: button.primary ? (!button.enabled ? button.fillDisabled : button.down ? button.fillPressed : button.fill)
                              : (button.down ? Theme.secondaryPressed : Theme.sheet)
        borderWidth: button.primary ? 0 : 1
        borderColor: Theme.primary
    }

    // The icon and the caption, centred together; the caption gives way when the button is narrow.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        Row {
            anchors.centerIn: parent
            height: parent.height
            spacing: button.iconGap
            LayoutMirroring.enabled: I18n.isRTL
            transform: Translate { y: button.labelOffset }

            Icon {
                objectName: "sheetButtonIcon"
                visible: button.iconName.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: button.iconSize
                height: button.iconSize
                name: button.iconName
                color: button.primary ? Theme.white : Theme.primary
            }

            PlainText {
                objectName: button.labelName
                width: Math.min(implicitWidth, button.availableWidth
                                - (button.iconName.length > 0 ? button.iconSize + button.iconGap : 0))
                height: parent.height
                text: button.text
                font: button.font
                color: button.primary ? Theme.white : Theme.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }
}
