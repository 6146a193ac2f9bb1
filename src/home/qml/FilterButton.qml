import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// One choice of the filter bar: dark when chosen.
T.AbstractButton {
    id: button

    property bool selectedFilter: false
    property real labelSize: 12

    implicitHeight: 34
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: ButtonKeys.press(button)
    Keys.onEnterPressed: ButtonKeys.press(button)
    FocusRing {}

    background: Panel {
        radius: 11
        color: button.selectedFilter ? "#465B7B" : button.pressed ? "#EEF2F8" : Theme.white
    }

    contentItem: PlainText {
        text: button.text
        elide: Text.ElideRight
        leftPadding: 1
        rightPadding: 1
        font.family: I18n.boldFont2
        font.pixelSize: button.labelSize
        color: button.selectedFilter ? Theme.white : "#657187"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
