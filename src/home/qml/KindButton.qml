import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// One kind of project in the add sheet, with its picture; outlined in blue when chosen.
T.AbstractButton {
    id: button

    // The name of the kind's icon.
    property string picture

    implicitHeight: 54
    checkable: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}

    background: Panel {
        radius: 10
        color: button.pressed && !button.checked ? "#F4F7FF" : Theme.white
        borderColor: "#1261FF"
        borderWidth: button.checked ? 2 : button.pressed ? 1 : 0
    }

    contentItem: Row {
        spacing: 6
        leftPadding: 6
        rightPadding: 6
        layoutDirection: I18n.isRTL ? Qt.RightToLeft : Qt.LeftToRight

        // The kind's picture in the label's one colour.
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            name: button.picture
            color: button.checked ? "#1261FF" : "#65748B"
        }

        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            width: button.width - 12 - 22 - 6
            text: button.text
            elide: Text.ElideRight
            font.family: I18n.boldFont2
            font.pixelSize: 11
            color: button.checked ? "#1261FF" : "#65748B"
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
