import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// The header of a grid column: its title, wrapped and centred, at a fixed height.
Rectangle {
    property alias text: title.text
    property real headerHeight: 54

    objectName: "gridHeaderCell"
    implicitWidth: 80
    implicitHeight: headerHeight
    height: headerHeight
    color: Theme.white

    PlainText {
        id: title

        anchors.fill: parent
        anchors.margins: 2
        font.family: I18n.boldFont2
        font.pixelSize: 12
        color: Theme.heading
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        // Two lines of the Persian face at their own spacing are taller than a 40-point header, which cut a
        // narrow column's title ("تریم را…"); their lines stand closer instead.
        lineHeight: 0.8
        elide: Text.ElideRight
    }
}
