pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// A full-width button with the chosen material and a drop-down list of the mode's materials.
T.ComboBox {
    id: picker

    objectName: "materialPicker"
    implicitHeight: 42
    textRole: "label"
    valueRole: "id"
    focusPolicy: Qt.TabFocus
    // Enter opens the list as Space does.
    Component.onCompleted: ButtonKeys.opensOnEnter(picker)
    FocusRing {}
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    background: Panel {
        radius: 12
        color: Theme.white
        borderWidth: 1
        borderColor: "#D5DAE3"
    }

    contentItem: PlainText {
        leftPadding: 14
        rightPadding: 36
        text: picker.displayText
        font.family: I18n.boldFont2
        font.pixelSize: 13
        color: Theme.heading
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    indicator: Icon {
        x: picker.mirrored ? 10 : picker.width - width - 10
        y: (picker.height - height) / 2
        width: 18
        height: 18
        name: "down"
        color: Theme.menuIcon
    }

    delegate: T.ItemDelegate {
        id: choice

        required property var modelData
        required property int index

        objectName: "materialChoice_" + modelData.id
        width: picker.width
        height: 40
        highlighted: picker.highlightedIndex === index

        background: Rectangle {
            color: choice.highlighted || choice.down ? Theme.secondaryPressed : Theme.white
        }

        contentItem: PlainText {
            leftPadding: 14
            rightPadding: 14
            text: choice.modelData.label
            font.family: picker.currentIndex === choice.index ? I18n.boldFont2 : I18n.regularFont2
            font.pixelSize: 13
            color: Theme.heading
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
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
        height: Math.min(contentItem.implicitHeight + 8, 320)
        padding: 4

        background: Panel {
            radius: 12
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
