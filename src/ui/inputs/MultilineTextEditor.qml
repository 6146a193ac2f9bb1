import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// A text of several lines in the locale's direction, scrolling inside its frame; Enter starts a new line.
Rectangle {
    id: frame

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias area: area
    property int limit: 0
    property color placeholderColor: Theme.muted
    property real placeholderSize: 0

    objectName: "multilineTextEditor"
    implicitWidth: 280
    implicitHeight: 120
    radius: 12
    color: Theme.white
    border.width: area.activeFocus ? 1.5 : 1
    border.color: area.activeFocus ? Theme.primary : "#D5DAE3"

    Flickable {
        id: scroller

        anchors.fill: parent
        anchors.margins: 2
        contentWidth: width
        contentHeight: area.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        T.TextArea {
            id: area

            width: scroller.width
            implicitHeight: contentHeight + topPadding + bottomPadding
            height: Math.max(implicitHeight, scroller.height)
            padding: 10
            wrapMode: TextEdit.Wrap
            font.family: Theme.bold
            font.pixelSize: 14
            color: Theme.ink
            selectionColor: Theme.selection
            selectedTextColor: Theme.ink
            placeholderTextColor: Theme.muted
            // The start edge, whether or not a parent mirrors.
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true
            horizontalAlignment: TextEdit.AlignLeft
            selectByMouse: true
            objectName: "multilineTextArea"
            // Tab goes on to the next control, as from every other field, rather than typing a tab.
            Keys.onTabPressed: area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            // Every paragraph follows the locale, not its first strong letter, and its lines stand at the start edge.
            Component.onCompleted: ParagraphDirection.set(area, I18n.isRTL)

            onCursorRectangleChanged: {
                // Keeps the caret's line in view.
                if (cursorRectangle.y < scroller.contentY)
                    scroller.contentY = cursorRectangle.y;
                else if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                    scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height + padding;
            }
            onTextChanged: {
                if (frame.limit > 0 && length > frame.limit && activeFocus && !internal.cutting) {
                    internal.cutting = true;
                    const caret = cursorPosition;
                    remove(Math.max(0, caret - (length - frame.limit)), caret);
                    internal.cutting = false;
                }
            }

            // Paddings are not mirrored, so neither is the prompt's place.
            PlainText {
                x: area.leftPadding
                y: area.topPadding
                width: area.width - area.leftPadding - area.rightPadding
                height: area.height - area.topPadding - area.bottomPadding
                visible: !area.text && !area.activeFocus
                text: area.placeholderText
                color: frame.placeholderColor
                font.family: area.font.family
                font.pixelSize: frame.placeholderSize > 0 ? frame.placeholderSize : area.font.pixelSize
                horizontalAlignment: area.horizontalAlignment
                wrapMode: Text.Wrap
            }
        }
    }

    // On its frame, so that the end of a scrolling body does not cut it.
    FocusRing {
        held: area.activeFocus
        reason: area.focusReason
        field: area
        gap: 0
        radius: frame.radius
    }

    QtObject {
        id: internal

        property bool cutting: false
    }
}
