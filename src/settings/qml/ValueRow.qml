import QtQuick
import Tavrin.Settings
import Tavrin.Ui
import Tavrin.Localization

// A wrapping title on the start side and the value control on the end side.
Item {
    id: row

    property string title
    required property SettingValue model
    required property SettingsPage page
    required property StepperHold hold
    required property KeyboardAccessory accessory
    property bool scrolling: false

    height: 58

    PlainText {
        objectName: row.objectName + "Title"
        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        height: 54
        // A no-break space holds the closing colon to its word when a narrow window wraps the title.
        text: row.title.replace(/ :$/, "\u00a0:")
        font.family: I18n.boldFont2
        font.pixelSize: row.model.area ? 10 : 11
        color: Theme.heading
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }

    ValueControl {
        id: control

        objectName: row.objectName + "Control"
        anchors.right: parent.right
        width: Math.min(202, Math.max(170, 0.47 * row.width))
        height: 58
        model: row.model
        page: row.page
        hold: row.hold
        accessory: row.accessory
        scrolling: row.scrolling
    }
}
