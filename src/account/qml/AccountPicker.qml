pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// A picker of the account sheets: a field-sized button with a drop-down list of {id, name} rows.
T.ComboBox {
    id: picker

    // An icon at the text's start, as the account sheets' fields have.
    property string iconName
    property color labelColor: Theme.heading

    // The row the user picked; filling the list never reports a choice.
    signal chosen(int index)

    implicitHeight: 54
    textRole: "name"
    valueRole: "id"
    focusPolicy: Qt.NoFocus
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    onActivated: index => picker.chosen(index)

    background: Panel {
        radius: 10
        color: picker.down ? "#F4F6FA" : Theme.white

        Icon {
            objectName: "accountPickerIcon"
            visible: picker.iconName.length > 0
            x: I18n.isRTL ? parent.width - width - 14 : 14
            y: 16
            width: 22
            height: 22
            name: picker.iconName
            color: "#8B96A8"
        }

        // Opposite the text's start: on the left in right-to-left layouts.
        Icon {
            x: I18n.isRTL ? 14 : parent.width - width - 14
            y: (parent.height - height) / 2
            width: 18
            height: 18
            name: "down"
            color: Theme.ink
        }
    }

    contentItem: PlainText {
        leftPadding: I18n.isRTL || picker.iconName ? 46 : 16
        rightPadding: I18n.isRTL && !picker.iconName ? 16 : 46
        text: picker.displayText
        font.family: Theme.bold
        font.pixelSize: 13
        color: picker.enabled ? picker.labelColor : "#8B96A8"
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    delegate: T.ItemDelegate {
        id: choice

        required property var modelData
        required property int index

        objectName: picker.objectName + "Choice" + index
        width: picker.width
        height: 46
        highlighted: picker.highlightedIndex === index

        background: Rectangle {
            color: choice.highlighted || choice.down ? Theme.secondaryPressed : Theme.white
        }

        contentItem: PlainText {
            leftPadding: 12
            rightPadding: 12
            text: choice.modelData.name
            font.family: Theme.bold
            font.pixelSize: 14
            color: Theme.heading
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    popup: T.Popup {
        y: picker.height + 4
        width: picker.width
        height: Math.min(contentItem.implicitHeight + 8, 260, 0.45 * (picker.Window.height || 640))
        padding: 4

        background: Panel {
            radius: 10
            color: Theme.white
            borderWidth: 1
            borderColor: "#D5DAE3"
        }

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: picker.popup.visible ? picker.delegateModel : null
            currentIndex: picker.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }
    }
}
