import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// One project of the home: name, kind, date, status, counts, efficiency and an action line. A leftward swipe
// uncovers the delete action; a tap opens the project, a tap on the action line of an optimized one its map.
Item {
    id: card

    required property int index
    required property string label
    required property string dateCaption
    required property string dateText
    required property string status
    required property string statusLabel
    required property string footerLabel
    required property string actionLabel
    required property string pieces
    required property string materials
    required property string efficiency
    required property bool barProject
    // The list's selected card, drawn on a blue-white face.
    property bool selected: false

    // The one card of the list whose delete action is open, kept by the list.
    property var openCard: null
    property real swipeOffset: 0
    // From the hint's start until it has closed by itself, or a touch has taken the card.
    property bool hinting: false
    readonly property real revealWidth: 72
    readonly property bool rtl: I18n.isRTL
    readonly property real actionWidth: Math.max(108, Math.min(155, 0.34 * width))
    readonly property real gap: width < 400 ? 5 : 8
    readonly property real pillSpace: width - 24 - 2 * gap
    readonly property real pieceWidth: Math.round(0.29 * pillSpace)
    readonly property real materialWidth: Math.round(0.35 * pillSpace)
    readonly property real efficiencyWidth: pillSpace - pieceWidth - materialWidth
    readonly property bool optimized: status === "optimized"

    signal opened(int index)
    signal viewMap(int index)
    signal deleteRequested(int index)
    signal becameOpen(var card)

    // Tab reaches it and Enter or Space opens it, as a tap does; Delete asks to delete it, as the swipe's action
    // does. A tap gives no focus, so only the keyboard shows the ring.
    activeFocusOnTab: true
    Keys.onReturnPressed: card.opened(card.index)
    Keys.onEnterPressed: card.opened(card.index)
    Keys.onSpacePressed: card.opened(card.index)
    Keys.onDeletePressed: card.deleteRequested(card.index)
    // The list brings the card that the keyboard reached into view.
    onActiveFocusChanged: if (activeFocus && ListView.view) ListView.view.positionViewAtIndex(index, ListView.Contain)

    function animateTo(target) {
        slide.stop();
        hintClose.stop();
        slide.to = target;
        slide.start();
        if (target < 0)
            card.becameOpen(card);
    }
    // An x of the left-to-right face, on the side where it stands in the reading direction.
    function at(x, w) {
        return rtl ? width - x - w : x;
    }
    function closeDeleteAction() {
        animateTo(0);
    }
    function playDeleteHint() {
        hinting = true;
        animateTo(-revealWidth);
        hintClose.restart();
    }

    objectName: "projectCard_" + index
    height: 142

    NumberAnimation {
        id: slide

        target: card
        property: "swipeOffset"
        duration: 180
        easing.type: Easing.OutCubic
        onFinished: if (card.swipeOffset === 0) card.hinting = false
    }

    Timer {
        id: hintClose

        interval: 1180
        onTriggered: card.animateTo(0)
    }

    Panel {
        objectName: "projectCardDelete"
        visible: card.swipeOffset < 0
        y: 1
        width: parent.width
        height: parent.height - 9
        radius: 13
        color: "#E55353"

        Icon {
            x: parent.width - 48
            y: 38
            width: 24
            height: 24
            name: "delete"
            color: Theme.white
        }

        PlainText {
            x: parent.width - 72
            y: 67
            width: 72
            height: 25
            text: I18n.t("projects.delete.action")
            font.family: I18n.boldFont2
            font.pixelSize: 10
            color: Theme.white
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Item {
        id: face

        objectName: "projectCardFace"
        x: card.swipeOffset
        width: parent.width
        height: parent.height
        LayoutMirroring.enabled: card.rtl
        LayoutMirroring.childrenInherit: true

        // The soft shadow: a prepared picture of the blur, stretched in nine slices, so that no shader is needed.
        BorderImage {
            objectName: "projectCardShadow"
            x: -8
            y: 1 - 8
            width: parent.width + 16
            height: parent.height - 9 + 16
            border.left: 21
            border.top: 21
            border.right: 21
            border.bottom: 21
            source: "qrc:/pictures/homeCardShadow.svg"
        }

        Panel {
            objectName: "projectCardSurface"
            y: 1
            width: parent.width
            height: parent.height - 9
            radius: 13
            color: card.selected ? "#F3F7FF" : Theme.white
        }

        Image {
            objectName: "projectCardType"
            x: card.at(14, 28)
            y: 15
            width: 28
            height: 28
            sourceSize.width: 56
            sourceSize.height: 56
            source: card.barProject ? "qrc:/pictures/homeBarProject.svg" : "qrc:/pictures/homeSheetProject.svg"
        }

        PlainText {
            objectName: "projectCardName"
            x: card.at(52, width)
            width: parent.width - 164
            height: 34
            text: card.label
            // At the reading start whatever the name's own script; the face mirrors it right to left.
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font.family: I18n.boldFont2
            font.pixelSize: 15
            color: Theme.heading
            verticalAlignment: Text.AlignVCenter
        }

        Row {
            x: card.at(52, width)
            width: parent.width - 164
            y: 30
            height: 24
            spacing: 3
            visible: card.dateCaption !== ""

            PlainText {
                height: 24
                text: card.dateCaption
                font.pixelSize: 11
                color: "#7B879B"
                verticalAlignment: Text.AlignVCenter
            }

            PlainText {
                objectName: "projectCardDate"
                height: 24
                text: card.dateText
                font.pixelSize: 11
                color: "#7B879B"
                verticalAlignment: Text.AlignVCenter
            }
        }

        Panel {
            objectName: "projectCardStatus"
            x: card.at(parent.width - 112, 100)
            y: 12
            width: 100
            height: 27
            radius: 9
            color: card.optimized ? "#EFF6FF" : card.status === "ready" ? "#F9FAFC" : "#F1F4F8"

            Icon {
                x: card.rtl ? 80 : 6
                y: 6
                width: 14
                height: 14
                visible: card.status !== "ready"
                name: card.optimized ? "check" : "file"
                color: statusText.color
            }

            // A waiting project shows the clock in its own colours.
            Image {
                x: card.rtl ? 80 : 6
                y: 6
                width: 14
                height: 14
                visible: card.status === "ready"
                sourceSize.width: 28
                sourceSize.height: 28
                source: "qrc:/pictures/home-clock.svg"
            }

            PlainText {
                id: statusText

                x: card.rtl ? 4 : 17
                y: -4
                width: 77
                height: 31
                text: card.statusLabel
                elide: Text.ElideRight
                font.family: I18n.boldFont2
                font.pixelSize: 11
                color: card.optimized ? "#3564C7" : card.status === "ready" ? "#45556C" : "#657187"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Row {
            x: 12
            width: card.pillSpace + 2 * card.gap
            y: 57
            spacing: card.gap

            StatPill {
                width: card.pieceWidth
                value: card.pieces
                caption: I18n.t("home.card.pieces")
            }

            StatPill {
                width: card.materialWidth
                value: card.materials
                caption: I18n.t("home.card.materials")
                materials: true
            }

            Panel {
                objectName: "projectCardEfficiency"
                width: card.efficiencyWidth
                height: 27
                radius: 9
                color: "#FFEDD5"
                visible: card.efficiency !== ""

                // Its line box reaches 4 above the pill, as the counts' do, so that all three read on one line.
                PlainText {
                    objectName: "projectCardEfficiencyText"
                    y: -4
                    width: parent.width
                    height: 31
                    text: card.efficiency
                    elide: Text.ElideRight
                    font.family: I18n.boldFont2
                    font.pixelSize: 10
                    color: "#F97316"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        Rectangle {
            x: 12
            y: 95
            width: parent.width - 24
            height: 1
            color: "#EDF0F5"
        }

        Icon {
            x: card.rtl ? parent.width - 29 : 12
            y: 108
            width: 15
            height: 15
            name: "schedule"
            color: "#596579"
            visible: card.optimized
        }

        PlainText {
            objectName: "projectCardFooter"
            x: card.at(32, width)
            y: 99
            width: parent.width - card.actionWidth - 52
            height: 30
            text: card.footerLabel
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font.family: I18n.boldFont2
            font.pixelSize: 11
            color: "#596579"
            verticalAlignment: Text.AlignVCenter
        }

        PlainText {
            objectName: "projectCardAction"
            x: card.at(parent.width - 12 - card.actionWidth, width)
            y: 99
            width: card.actionWidth - 16
            height: 30
            text: card.actionLabel
            elide: Text.ElideRight
            font.family: I18n.boldFont2
            font.pixelSize: 11
            color: "#315CCB"
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter

            // The map is a Tab stop of its own after the card, which Enter opens; only the keyboard shows the ring.
            activeFocusOnTab: card.optimized
            Keys.onReturnPressed: card.viewMap(card.index)
            Keys.onEnterPressed: card.viewMap(card.index)
            Keys.onSpacePressed: card.viewMap(card.index)

            FocusRing {
                shown: parent.activeFocus
            }
        }

        Icon {
            x: card.rtl ? 13 : parent.width - 29
            y: 110
            width: 17
            height: 17
            name: card.rtl ? "back" : "forward"
            color: "#315CCB"
        }
    }

    // One finger (or the mouse) at a time. A sideways move that wins over the vertical one swipes; a vertical one
    // is left to the list's scrolling.
    MouseArea {
        id: touch

        property point start
        property real startOffset
        property string mode: ""

        function inMapArea(p) {
            const left = card.rtl ? 12 : card.width - 12 - card.actionWidth;
            return card.optimized && p.x >= left && p.x <= left + card.actionWidth && p.y >= 96 && p.y <= 134;
        }
        function inDeleteArea(p) {
            return card.swipeOffset < 0 && p.x >= card.width - card.revealWidth && p.y >= 1 && p.y <= card.height - 9;
        }

        objectName: "projectCardTouch"
        anchors.fill: parent
        onPressed: mouse => {
            hintClose.stop();
            card.hinting = false;
            if (card.openCard && card.openCard !== card)
                card.openCard.closeDeleteAction();
            start = Qt.point(mouse.x, mouse.y);
            startOffset = card.swipeOffset;
            if (card.swipeOffset < 0)
                mode = inDeleteArea(start) ? "deleteCandidate" : "openTrack";
            else
                mode = inMapArea(start) ? "mapCandidate" : "track";
        }
        onPositionChanged: mouse => {
            const dx = mouse.x - start.x;
            const dy = mouse.y - start.y;
            const ax = Math.abs(dx), ay = Math.abs(dy);
            if (mode === "swipe") {
                card.swipeOffset = Math.max(-card.revealWidth, Math.min(0, startOffset + dx));
                return;
            }
            if (mode === "vertical" || mode === "actionCancelled")
                return;
            if (ay >= 8 && ay > 1.4 * ax) {
                mode = "vertical";
            } else if ((mode === "track" || mode === "openTrack") && ax >= 14 && ax > 1.4 * ay
                       && (mode === "openTrack" || dx < 0)) {
                mode = "swipe";
                preventStealing = true;
            } else if ((mode === "mapCandidate" || mode === "deleteCandidate") && ax >= 14 && ax > 1.4 * ay) {
                mode = "actionCancelled";
            }
        }
        onReleased: mouse => {
            const was = mode;
            mode = "";
            preventStealing = false;
            const p = Qt.point(mouse.x, mouse.y);
            const small = Math.abs(p.x - start.x) < 14 && Math.abs(p.y - start.y) < 8;
            if (was === "mapCandidate" && small && inMapArea(p))
                card.viewMap(card.index);
            else if (was === "deleteCandidate" && small && inDeleteArea(p))
                card.deleteRequested(card.index);
            else if (was === "swipe")
                card.animateTo(card.swipeOffset <= -0.45 * card.revealWidth ? -card.revealWidth : 0);
            else if (was === "openTrack")
                card.animateTo(Math.abs(p.x - start.x) < 6 || card.swipeOffset > -0.55 * card.revealWidth ? 0 : -card.revealWidth);
            else if (was === "track" && small)
                card.opened(card.index);
        }
        onCanceled: {
            mode = "";
            preventStealing = false;
            if (card.swipeOffset < 0 && card.swipeOffset > -card.revealWidth)
                card.animateTo(0);
        }
    }

    FocusRing {
        shown: card.activeFocus
        radius: 16
    }
}
