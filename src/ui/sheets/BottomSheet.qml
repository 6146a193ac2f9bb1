import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Platform

// The one bottom sheet: slides up over the dimmed window, follows a drag, closes on a fling, a long enough drag
// or a tap on the dim, re-fits when its content changes and, with followKeyboard, rests above the soft keyboard.
T.Popup {
    id: sheet

    property string title
    // Children go into the scrolling body, one under the other, as wide as the body.
    default property alias content: column.data
    // The action buttons under the body.
    property alias footer: footerSlot.data
    // Parts that stay put above the scrolling body, placed by their own y between the side margins.
    property alias top: topSlot.data
    property real bodySpacing: 12
    // The room above the first child inside the scrolling body.
    property real bodyTop: 0
    property real maximumHeight: parent ? parent.height - 16 : 0
    // A sheet of little content is still this high, room below it left empty.
    property real minimumHeight: 0
    property real safeBottom: Platform.safeAreaBottom
    readonly property real safeTop: Platform.safeAreaTop
    property bool followKeyboard: false
    property bool closesOnOverlay: true
    // The back key, or Escape, closes the sheet with its slide-out.
    property bool closesOnBackKey: false
    // While locked, neither a drag, the dim nor dismiss() closes the sheet.
    property bool locked: false
    // Where a drag may start: the strip along the top, or anywhere the content leaves free.
    property bool dragWholeSheet: false
    property real dragStripHeight: 60
    // A drag at least this long, or 0.18 of the sheet's height, or a fling closes the sheet. Without flingCloses,
    // as the standalone sheets have it, only a drag longer than dragFloor does.
    property real dragFloor: 80
    property bool flingCloses: true
    property int showDuration: Theme.sheetIn
    property int hideDuration: Theme.sheetOut
    // A drag too short to close slides back in this long.
    property int backDuration: Theme.sheetBack
    // A flung sheet leaves linearly within 0.16 to 0.38 s instead of carrying the fling on and speeding up.
    property bool linearFling: false
    // A close during the slide-out starts a new slide-out from where the sheet stands; else it changes nothing.
    property bool closeRestarts: false
    // How long the sheet glides to its new place after the soft keyboard opened or closed.
    property int keyboardGlide: Theme.refit
    // A reposition during the slide-in (the soft keyboard opening or closing, a new size of the stage) takes the
    // slide-in's place: the sheet goes on to its rest at the reposition's glide, and that showing never counts as shown.
    property bool repositionEndsSlideIn: false
    property real dimOpacity: 0.35
    // The dim's name, where a screen's own differs.
    property string overlayName: "sheetOverlay"
    property color dimColor: Theme.dim
    // The sheet's frame: the side margin of title, body and footer, the handle, the title and the room above the
    // body, and the gaps around the footer. A sheet that scales with the window's width sets them all.
    property real margin: 16
    property real handleY: 12
    property real handleWidth: 84
    property real handleHeight: 2
    property real titleY: 26
    property real titleMargin: margin
    property real titleHeight: -1
    property real titleSize: 16
    property real headerHeight: title.length > 0 ? 60 : 28
    property real footerGap: 20
    property real footerBottom: 20
    // The room under the footer while the soft keyboard is up, where it differs; the body takes what is freed.
    property real keyboardFooterBottom: footerBottom
    // The body scrolls to its end at every reposition, so the focused field stays in view; else it goes back to its
    // top when the keyboard closes, and to its end when it opens where scrollsToEndOnKeyboard asks.
    property bool scrollsToEndOnRefit: false
    property bool scrollsToEndOnKeyboard: true
    // The room under the body of a sheet without footer.
    property real bodyBottom: 8
    // How long the sheet glides to its new height after its content changed.
    property int refitDuration: Theme.refit
    // How far above the soft keyboard the sheet rests.
    property real keyboardGap: 8
    property color surface: Theme.sheet
    // A sheet that floats rather than grows from the edge rounds its lower corners too.
    property bool roundedBottom: false

    readonly property bool closing: internal.closing
    readonly property bool dragging: internal.dragging
    // How far the last drag went down; a control that also takes the drag acts only after none.
    readonly property real lastDragTravel: internal.lastTravel
    readonly property real restingY: keyboardTop - height
    readonly property rect viewport: Platform.viewport.width > 0 ? Platform.viewport
                                                                 : Qt.rect(0, 0, parent ? parent.width : 0,
                                                                           parent ? parent.height : 0)
    readonly property rect reportedKeyboard: followKeyboard && parent
                                             ? SheetMotion.keyboardOnStage(Platform.keyboardRect, viewport,
                                                                           parent.width, parent.height)
                                             : Qt.rect(0, 0, 0, 0)
    // The keyboard as the sheet follows it: held while the sheet is dragged, and for good once it closes.
    readonly property rect keyboard: internal.followedKeyboard
    readonly property bool keyboardOpen: keyboard.height > 0 && keyboard.y > 0 && parent && keyboard.y < parent.height
    readonly property real topLimit: safeTop + 8
    readonly property real keyboardTop: keyboardOpen ? Math.max(topLimit + 1, keyboard.y - keyboardGap)
                                                     : (parent ? parent.height : 0)
    readonly property alias body: body

    // A control that takes its own touches may let them drag the sheet too, in scene coordinates.
    function beginDrag(sceneY) {
        internal.begin(sceneY);
    }

    function moveDrag(sceneY) {
        internal.move(sceneY);
    }

    function endDrag(sceneY) {
        internal.end(sceneY);
    }

    // The slide-in has ended, also after a sheet came back from closing.
    signal shown
    // The sheet begins to close, by dismiss() or closed at once: once for each close.
    signal leaving

    // What the back key does to the sheet on top; a locked sheet stays.
    function backKey() {
        dismiss();
    }

    // Does nothing while the sheet is open; a closing sheet comes back from where it stands.
    function show() {
        if (internal.closing) {
            internal.comeBack();
            return;
        }
        if (opened || visible)
            return;
        internal.dragOffset = 0;
        internal.lift = 0;
        internal.followKeyboard();
        internal.refit();
        open();
    }

    // A speed in points per second makes the sheet leave as it was flung.
    function dismiss(speed) {
        if (!visible || locked)
            return;
        if (internal.closing) {
            if (closeRestarts)
                internal.leave(0);
            return;
        }
        internal.closing = true;
        internal.dragging = false;
        back.stop();
        slideIn.stop();
        settle.stop();
        // A dragged sheet leaves from where the finger let it go.
        const travel = (parent ? parent.height : 0) - internal.shownY;
        internal.lift = travel > 0 ? Math.max(0, internal.lift - internal.dragOffset / travel) : 0;
        internal.dragOffset = 0;
        leaving();
        internal.leave(Math.max(0, speed || 0));
    }

    objectName: "bottomSheet"
    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.NoAutoClose
    x: 0
    width: parent ? parent.width : 0
    height: Math.max(1, Math.min(maximumHeight, Math.max(minimumHeight, internal.naturalHeight), keyboardTop - topLimit))
    y: internal.shownY + (1 - internal.lift) * ((parent ? parent.height : 0) - internal.shownY) + internal.dragOffset

    // The sheet holds the focus while it is up; a field that had it before gets it back, so typing goes on.
    onAboutToShow: {
        (contentItem as FocusHold).take();
        internal.rise();
        TopLayer.raise(sheet);
    }
    onAboutToHide: {
        if (!internal.closing)
            leaving();
    }
    Component.onDestruction: TopLayer.remove(sheet)
    onClosed: {
        TopLayer.remove(sheet);
        fall.stop();
        internal.closing = false;
        (contentItem as FocusHold).giveBack();
    }
    onReportedKeyboardChanged: internal.followKeyboard()
    onRestingYChanged: internal.refit()
    onKeyboardOpenChanged: {
        if (scrollsToEndOnRefit || (keyboardOpen && scrollsToEndOnKeyboard))
            internal.scrollToEnd();
        else if (!keyboardOpen)
            body.contentY = 0;
    }
    onHeightChanged: {
        if (scrollsToEndOnRefit && visible && !internal.closing)
            internal.scrollToEnd();
    }

    // The sheet's own slides move it, so that a show can bring a closing sheet back and a second close can start
    // the slide-out again; the popup counts as opened once the slide-in would have ended.
    enter: Transition {
        PauseAnimation { duration: sheet.showDuration }
    }
    exit: null

    background: Item {
        // The dim over the whole window; a touch that ends on it closes the sheet.
        Rectangle {
            objectName: sheet.overlayName
            y: -sheet.y
            width: sheet.width
            height: sheet.parent ? sheet.parent.height : 0
            color: Qt.rgba(sheet.dimColor.r, sheet.dimColor.g, sheet.dimColor.b, sheet.dimOpacity)
            opacity: internal.lift

            MouseArea {
                anchors.fill: parent
                onReleased: mouse => {
                    if (sheet.closesOnOverlay && mouse.y < -parent.y)
                        sheet.dismiss();
                }
            }
        }

        Panel {
            objectName: "sheetSurface"
            width: sheet.width
            height: sheet.height
            topRounded: !sheet.roundedBottom
            radius: Theme.sheetRadius
            color: sheet.surface
        }
    }

    contentItem: FocusHold {
        objectName: "sheetFocus"
        popup: sheet
        holding: sheet.visible && !internal.closing
    }

    contentData: [
        MouseArea {
            objectName: "sheetDragArea"
            z: sheet.dragWholeSheet ? -1 : 1
            width: sheet.width
            height: sheet.dragWholeSheet ? sheet.height : sheet.dragStripHeight
            preventStealing: true
            onPressed: mouse => internal.begin(mapToItem(null, mouse.x, mouse.y).y)
            onPositionChanged: mouse => internal.move(mapToItem(null, mouse.x, mouse.y).y)
            onReleased: mouse => internal.end(mapToItem(null, mouse.x, mouse.y).y)
            onCanceled: internal.end(internal.startY)
        },

        Rectangle {
            objectName: "sheetHandle"
            x: (sheet.width - width) / 2
            y: sheet.handleY
            width: sheet.handleWidth
            height: sheet.handleHeight
            radius: height / 2
            color: Theme.handle
        },

        PlainText {
            objectName: "sheetTitle"
            visible: text.length > 0
            x: sheet.titleMargin
            y: sheet.titleY
            width: sheet.width - 2 * sheet.titleMargin
            height: sheet.titleHeight >= 0 ? sheet.titleHeight : implicitHeight
            text: sheet.title
            font.family: Theme.bold
            font.pixelSize: sheet.titleSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        },

        Item {
            id: topSlot

            x: sheet.margin
            width: sheet.width - 2 * sheet.margin
            height: internal.headerHeight
        },

        Flickable {
            id: body

            objectName: "sheetBody"
            y: internal.headerHeight
            width: sheet.width
            height: Math.max(1, sheet.height - internal.headerHeight - internal.footerBlock - internal.inset)
            contentWidth: width
            contentHeight: sheet.bodyTop + column.implicitHeight
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true

            Column {
                id: column

                x: sheet.margin
                y: sheet.bodyTop
                width: body.width - 2 * sheet.margin
                spacing: sheet.bodySpacing
            }
        },

        Item {
            id: footerSlot

            x: sheet.margin
            y: body.y + body.height + (internal.footerHeight > 0 ? sheet.footerGap : 0)
            width: sheet.width - 2 * sheet.margin
            height: internal.footerHeight
        },

        // From dismiss on, the leaving sheet takes no touch, so no action of its content starts twice.
        MouseArea {
            objectName: "sheetClosingShield"
            z: 100
            width: sheet.width
            height: sheet.height
            enabled: internal.closing
            visible: enabled
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }
    ]

    QtObject {
        id: internal

        property bool closing: false
        property bool dragging: false
        property real lift: 0
        property real dragOffset: 0
        property rect followedKeyboard: Qt.rect(0, 0, 0, 0)
        property int glide: sheet.refitDuration
        property real startY: 0
        property real lastTravel: 0
        property double startTime: 0
        // Set when a reposition took the place of the slide-in, until the next showing.
        property bool slideInReplaced: false
        // The stage's size as the sheet last saw it, so that a resize is told apart from a change of content.
        property real stageWidth: -1
        property real stageHeight: -1
        readonly property real headerHeight: sheet.headerHeight
        readonly property real footerHeight: footerSlot.childrenRect.height
        readonly property real footerBlock: footerHeight > 0
                                            ? sheet.footerGap + footerHeight
                                              + (sheet.keyboardOpen ? sheet.keyboardFooterBottom : sheet.footerBottom)
                                            : sheet.bodyBottom
        readonly property real inset: sheet.keyboardOpen ? 0 : sheet.safeBottom
        // The keyboard's smaller room under the footer leaves the height as it was.
        readonly property real naturalHeight: headerHeight + sheet.bodyTop + column.implicitHeight
                                              + (footerHeight > 0 ? sheet.footerGap + footerHeight + sheet.footerBottom
                                                                  : sheet.bodyBottom) + inset
        // The resting place, which glides when the content or the keyboard changes.
        property real shownY: 0

        // Glides to a new resting place once the sheet is up, unless a finger holds it or it is leaving.
        function refit() {
            if (dragging)
                return;
            // The resize may reach the sheet first through its own height.
            stageResized();
            if ((!sheet.opened && !slideInReplaced) || closing || glide <= 0) {
                glideTo.stop();
                shownY = sheet.restingY;
                return;
            }
            if (glideTo.running && glideTo.to === sheet.restingY)
                return;
            glideTo.stop();
            glideTo.duration = glide;
            glideTo.to = sheet.restingY;
            glideTo.start();
        }

        // The keyboard moves the sheet only while no finger holds it and it is not leaving.
        function followKeyboard() {
            if (dragging || closing || !sheet.followKeyboard)
                return;
            const next = sheet.reportedKeyboard;
            const now = followedKeyboard;
            if (next.x === now.x && next.y === now.y && next.width === now.width && next.height === now.height)
                return;
            glide = sheet.keyboardGlide;
            reposition();
            followedKeyboard = next;
            glide = Qt.binding(() => sheet.refitDuration);
        }

        function stageResized() {
            const width = sheet.parent ? sheet.parent.width : 0;
            const height = sheet.parent ? sheet.parent.height : 0;
            if (width === stageWidth && height === stageHeight)
                return;
            stageWidth = width;
            stageHeight = height;
            reposition();
            if (sheet.scrollsToEndOnRefit && sheet.visible && !closing)
                scrollToEnd();
        }

        // Where the sheet asks for it, ends the slide-in where the sheet stands; the glide to the rest that refit
        // starts takes it the rest of the way, and the dim with it.
        function reposition() {
            if (!sheet.repositionEndsSlideIn || !slideIn.running || closing || dragging)
                return;
            slideIn.stop();
            slideInReplaced = true;
            settle.duration = glide;
            settle.start();
        }

        function leave(speed) {
            fall.stop();
            const travel = (sheet.parent ? sheet.parent.height : 0) - shownY;
            const remaining = Math.max(1, travel * lift);
            fall.duration = speed > 0 ? SheetMotion.leavingDuration(remaining, speed, sheet.linearFling)
                                      : sheet.hideDuration;
            fall.easing.type = speed <= 0 ? Theme.hideEasing : sheet.linearFling ? Easing.Linear : Easing.BezierSpline;
            fall.start();
        }

        function scrollToEnd() {
            toEnd.restart();
        }

        function comeBack() {
            fall.stop();
            closing = false;
            followKeyboard();
            refit();
            rise();
        }

        function rise() {
            slideIn.stop();
            settle.stop();
            slideInReplaced = false;
            slideIn.duration = sheet.showDuration;
            slideIn.start();
        }

        function begin(sceneY) {
            if (closing || !sheet.visible || sheet.locked)
                return;
            // A finger stops the slide-in where the sheet stands, so the slide-in never ends as shown.
            back.stop();
            slideIn.stop();
            settle.stop();
            lastTravel = 0;
            startY = sceneY;
            startTime = Date.now();
            dragging = true;
        }

        function move(sceneY) {
            if (dragging)
                dragOffset = Math.max(0, sceneY - startY);
        }

        function end(sceneY) {
            if (!dragging)
                return;
            dragging = false;
            const distance = Math.max(0, sceneY - startY);
            lastTravel = distance;
            const speed = SheetMotion.speed(distance, (Date.now() - startTime) / 1000);
            // A sheet that flings carries the fling on; the others leave on their own curve.
            if (sheet.flingCloses && SheetMotion.closes(distance, speed, sheet.height, sheet.dragFloor))
                sheet.dismiss(speed);
            else if (!sheet.flingCloses && distance > sheet.dragFloor)
                sheet.dismiss();
            else if (dragOffset > 0.5 || lift < 1)
                back.start();
            else
                dragOffset = 0;
            followKeyboard();
            refit();
        }
    }

    // Back to the resting place, also the rest of a slide-in that a finger stopped.
    ParallelAnimation {
        id: back

        NumberAnimation {
            objectName: "sheetSlideBack"
            target: internal
            property: "dragOffset"
            to: 0
            duration: sheet.backDuration
            easing.type: Theme.showEasing
        }

        NumberAnimation {
            target: internal
            property: "lift"
            to: 1
            duration: sheet.backDuration
            easing.type: Theme.showEasing
        }
    }

    Shortcut {
        sequences: ["Escape", "Back"]
        // Only on top: a question over the sheet takes the key first.
        enabled: sheet.closesOnBackKey && sheet.visible && !sheet.closing && TopLayer.layers[TopLayer.layers.length - 1] === sheet
        onActivated: sheet.dismiss()
    }

    // Scrolls the body to its end once it has its new height.
    Timer {
        id: toEnd

        interval: 0
        onTriggered: body.contentY = Math.max(0, body.contentHeight - body.height)
    }

    NumberAnimation {
        id: glideTo

        objectName: "sheetGlide"
        target: internal
        property: "shownY"
        easing.type: Theme.showEasing
    }

    // The rest of a slide-in that a reposition replaced, beside the glide.
    NumberAnimation {
        id: settle

        target: internal
        property: "lift"
        to: 1
        easing.type: Theme.showEasing
    }

    Connections {
        target: sheet.parent

        function onWidthChanged() {
            internal.stageResized();
        }

        function onHeightChanged() {
            internal.stageResized();
        }
    }

    NumberAnimation {
        id: slideIn

        target: internal
        property: "lift"
        to: 1
        easing.type: Theme.showEasing
        onFinished: sheet.shown()
    }

    // Leaves at the finger's speed and speeds up, p ↦ 0.55 p + 0.45 p², when flung; else by its easing.
    NumberAnimation {
        id: fall

        objectName: "sheetSlideOut"
        target: internal
        property: "lift"
        to: 0
        easing.bezierCurve: [1 / 3, 0.55 / 3, 2 / 3, 0.55 * 2 / 3 + 0.45 / 3, 1, 1]
        onFinished: sheet.close()
    }
}
