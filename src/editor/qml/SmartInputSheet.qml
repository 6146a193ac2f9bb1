import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// The photo or voice sheet: what to say or write, a guide picture and the buttons that start the input.
BottomSheet {
    id: sheet

    property string instructions
    property string pattern
    property url picture
    // The height of the sheet's parts but the picture, before the bottom inset.
    property real fixedHeight: 236
    property alias buttons: buttonRow.data

    readonly property real stageWidth: parent ? parent.width : 0
    readonly property real stageHeight: parent ? parent.height : 0
    readonly property real pictureWidth: Math.max(0, stageWidth - 48)
    // A short window takes the excess off the picture, down to 105.
    readonly property real pictureHeight: Math.max(105, Math.min(pictureWidth * 267 / 600,
                                                                 stageHeight - 16 - fixedHeight - safeBottom))

    showDuration: 550
    dragFloor: 90
    dragStripHeight: 58
    dimColor: "black"
    handleY: 16
    titleSize: 15
    margin: 24
    bodySpacing: 8
    // Its parts, the picture and the inset, never more than the window less 16.
    maximumHeight: Math.min(stageHeight - 16, fixedHeight + pictureHeight + safeBottom)
    minimumHeight: maximumHeight

    PlainText {
        width: parent.width
        text: sheet.instructions
        font.pixelSize: 12
        color: Theme.hint
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    PlainText {
        width: parent.width
        text: sheet.pattern
        font.family: Theme.bold
        font.pixelSize: 13
        color: Theme.heading
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    // The picture and the 16 under it, down to the buttons.
    Item {
        width: parent.width
        height: sheet.pictureHeight + 16 - sheet.bodySpacing

        Image {
            objectName: sheet.objectName + "Picture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: sheet.pictureWidth
            height: sheet.pictureHeight
            source: sheet.picture
            sourceSize.width: 1200
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }

    Row {
        id: buttonRow

        objectName: sheet.objectName + "Buttons"
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true
        width: parent.width
        spacing: 10
    }
}
