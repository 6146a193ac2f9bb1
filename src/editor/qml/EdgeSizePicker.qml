import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// The band thickness: a button that drops its two choices down under itself.
T.ComboBox {
    id: picker

    // The chosen thickness in millimetres, 2 or 4.
    property int size: 2

    signal chosen(int size)

    objectName: "edgeSizePicker"
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    // Enter opens the list as Space does.
    Component.onCompleted: ButtonKeys.opensOnEnter(picker)
    FocusRing {}
    textRole: "label"
    valueRole: "value"
    // The choices come in a fixed order: 2 mm, then 4 mm.
    function sync() {
        currentIndex = size === 4 ? 1 : 0;
    }

    onSizeChanged: sync()
    onCountChanged: sync()
    onActivated: index => chosen(valueAt(index))

    background: Rectangle {
        radius: 8
        color: picker.down || picker.popup.visible ? "#ECFAFD" : Theme.page
        border.color: picker.popup.visible ? "#245BFF" : "#DCE3EE"
    }

    contentItem: PlainText {
        leftPadding: 12
        rightPadding: 30
        text: picker.displayText
        font.family: I18n.boldFont2
        font.pixelSize: 13
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: Icon {
        x: picker.mirrored ? 8 : picker.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        name: "down"
        color: Theme.heading
    }

    // The linter of Qt 6.4 takes a delegate with required properties for a bound one; the picker is in scope.
    // qmllint disable unqualified
    delegate: T.ItemDelegate {
        id: choice

        required property int index
        required property var modelData

        objectName: "edgeSize" + modelData.value
        width: picker.popup.availableWidth
        height: 44
        highlighted: picker.highlightedIndex === index

        background: Rectangle {
            radius: 6
            color: choice.down || choice.highlighted ? "#ECFAFD" : Theme.white
        }

        contentItem: PlainText {
            leftPadding: 12
            rightPadding: 12
            text: choice.modelData.label
            font.family: picker.currentIndex === choice.index ? I18n.boldFont2 : I18n.regularFont2
            font.pixelSize: 13
            color: picker.currentIndex === choice.index ? "#245BFF" : Theme.heading
            // The list lies on the window's layer, outside the sheet's mirroring.
            horizontalAlignment: I18n.isRTL ? Text.AlignRight : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
    }

    // qmllint enable unqualified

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
        implicitHeight: contentItem.implicitHeight + 8
        padding: 4

        contentItem: ListView {
            implicitHeight: contentHeight
            interactive: false
            model: picker.delegateModel
            currentIndex: picker.highlightedIndex
        }

        background: Rectangle {
            radius: 8
            color: Theme.white
            border.color: "#DCE3EE"
        }
    }
}
