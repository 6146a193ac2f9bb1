import QtQuick
import Tavrin.Ui

// One drawn box of a phone's code input; the hidden input behind the boxes receives the typing.
Panel {
    id: face

    property int box
    property string digit
    property bool active: false

    signal tapped(int box)

    objectName: "loginOtpDigit" + box
    radius: 8
    color: active ? "#F0F2FC" : "#E3E3E3"
    borderWidth: active ? 1 : 0.6
    borderColor: active ? Theme.primary : "#D3D3D3"

    PlainText {
        anchors.fill: parent
        text: face.digit
        font.family: Theme.bold
        font.pixelSize: Math.max(18, Math.min(28, 0.48 * face.height))
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    TapHandler {
        onTapped: face.tapped(face.box)
    }
}
