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
    // Inner sizes are design sizes times this, for a sheet that scales with its width.
    property real sizeScale: 1
    readonly property real k: sizeScale
    // The text's room on the side of the arrow.
    property real arrowRoom: 46

    // The row the user picked; filling the list never reports a choice.
    signal chosen(int index)

    implicitHeight: 54
    textRole: "name"
    valueRole: "id"
    focusPolicy: Qt.TabFocus
    // Enter opens the list as Space does.
    Component.onCompleted: ButtonKeys.opensOnEnter(picker)
    FocusRing {}
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    onActivated: index => picker.chosen(index)

    background: Panel {
        radius: 10
        color: picker.down ? "#F4F6FA" : Theme.white

        Icon {
            objectName: "accountPickerIcon"
            visible: picker.iconName.length > 0
            x: I18n.isRTL ? parent.width - width - 14 * picker.k : 14 * picker.k
            y: 16 * picker.k
            width: 22 * picker.k
            height: 22 * picker.k
            name: picker.iconName
            color: "#8B96A8"
        }

        // Opposite the text's start: on the left in right-to-left layouts.
        Icon {
            x: I18n.isRTL ? 14 * picker.k : parent.width - width - 14 * picker.k
            y: (parent.height - height) / 2
            width: 18 * picker.k
            height: 18 * picker.k
            name: "down"
            color: Theme.ink
        }
    }

    contentItem: PlainText {
        leftPadding: (I18n.isRTL ? picker.arrowRoom : picker.iconName ? 46 : 16) * picker.k
        rightPadding: (!I18n.isRTL ? picker.arrowRoom : picker.iconName ? 46 : 16) * picker.k
        text: picker.displayText
        font.family: Theme.bold
        font.pixelSize: 13 * picker.k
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
        height: 46 * picker.k
        highlighted: picker.highlightedIndex === index

        background: Rectangle {
            color: choice.highlighted || choice.down ? Theme.secondaryPressed : Theme.white
        }

        contentItem: PlainText {
            leftPadding: 12 * picker.k
            rightPadding: 12 * picker.k
            text: choice.modelData.name
            font.family: Theme.bold
            font.pixelSize: 14 * picker.k
            color: Theme.heading
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    popup: T.Popup {
        // The back key closes the open list before the sheet or the screen beneath it.
        function backKey() {
            picker.popup.close();
        }

        onAboutToShow: TopLayer.raise(picker.popup)
        onClosed: TopLayer.remove(picker.popup)
        Component.onDestruction: TopLayer.remove(picker.popup)

        y: picker.height + 4
        width: picker.width
        height: Math.min(contentItem.implicitHeight + 8, 260 * picker.k, 0.45 * (picker.Window.height || 640))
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
