import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// One band thickness of the edge-band sheet.
T.AbstractButton {
    id: choice

    property int value: 2
    property bool chosen: false

    objectName: "edgeSize" + value
    implicitWidth: 64
    implicitHeight: 44
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: 8
        color: choice.chosen ? "#ECFAFD" : Theme.page
        border.color: choice.chosen ? "#245BFF" : "#DCE3EE"
    }

    contentItem: PlainText {
        text: I18n.digits(String(choice.value)) + " " + I18n.t("newProject.edgeBand.mm")
        font.family: I18n.boldFont2
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
