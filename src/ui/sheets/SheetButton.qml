import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// The action button of a sheet: filled when primary, outlined otherwise.
T.Button {
    id: button

    property bool primary: true
    property real radius: 12
    // The primary fill in its three states.
    property color fill: Theme.primary
    property color fillPressed: Theme.primaryPressed
    property color fillDisabled: Theme.primaryDisabled

    objectName: "sheetButton"
    implicitWidth: Math.max(120, contentItem.implicitWidth + 32)
    implicitHeight: Theme.buttonHeight
    focusPolicy: Qt.StrongFocus
    font.family: Theme.bold
    font.pixelSize: 14

    background: Panel {
        radius: button.radius
        color: button.primary ? (!button.enabled ? button.fillDisabled : button.down ? button.fillPressed : button.fill)
                              : (button.down ? Theme.secondaryPressed : Theme.sheet)
        borderWidth: button.primary ? 0 : 1
        borderColor: Theme.primary
    }

    contentItem: PlainText {
        text: button.text
        font: button.font
        color: button.primary ? Theme.white : Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
