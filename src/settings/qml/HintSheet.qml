import QtQuick
import Tavrin.Settings
import Tavrin.Ui
import Tavrin.Localization

// The illustrated slides that explain a card: a title, the explanation and a drawing, with buttons that name the
// neighbouring slides. It stores nothing.
BottomSheet {
    id: sheet

    property var slides: []
    // The slide the buttons point from, which changes at once; the content follows it after its fade.
    property int index: 0
    property int contentIndex: 0
    readonly property var slide: slides.length > 0 ? slides[Math.min(contentIndex, slides.length - 1)] : null
    readonly property real windowWidth: parent ? parent.width : 0
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property var layout: SettingsHints.layout(windowWidth, windowHeight, slides.length,
                                                       slide ? slide.minTextHeight : 0, explanation.implicitHeight,
                                                       slide ? slide.pictureWidth : 0,
                                                       picture.implicitHeight > 0
                                                       ? picture.implicitWidth / picture.implicitHeight : 0)
    // The parts stand where the layout puts them on the sheet, less the kit's top strip and side inset.
    readonly property real top: 28

    function showSet(item) {
        if (visible || closing)
            return;
        slides = SettingsHints.slides(item);
        index = 0;
        contentIndex = 0;
        show();
    }

    // A tap during the fade moves on again; the content follows the last one.
    function go(step) {
        const next = index + step;
        if (next < 0 || next >= slides.length)
            return;
        index = next;
        fade.restart();
    }

    // A hidden button's label is empty.
    function titleAt(at) {
        return at >= 0 && at < slides.length ? I18n.t(slides[at].title) : "";
    }

    function turn() {
        contentIndex = index;
    }

    objectName: "settingsHintSheet"
    overlayName: "settingsHintOverlay"
    // The back key closes the sheet, and only the sheet.
    closesOnBackKey: true
    dragWholeSheet: true
    dragFloor: 90
    surface: Theme.white
    safeBottom: 0
    maximumHeight: windowHeight - 16
    // A new slide's height is taken at once.
    refitDuration: 0
    onClosed: slides = []

    Item {
        width: parent.width
        implicitHeight: Math.max(1, sheet.layout.sheetHeight - sheet.top - 8)

        PlainText {
            id: title

            objectName: "settingsHintTitle"
            x: 8
            y: 0
            width: sheet.width - 48
            text: sheet.slide ? I18n.t(sheet.slide.title) : ""
            font.family: I18n.boldFont2
            font.pixelSize: 16
            color: Theme.heading
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }

        PlainText {
            id: explanation

            objectName: "settingsHintText"
            x: 8
            y: 55 - sheet.top
            width: sheet.width - 48
            text: sheet.slide ? I18n.t(sheet.slide.text) : ""
            font.pixelSize: 12
            color: Theme.hint
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.15
        }

        Image {
            id: picture

            objectName: "settingsHintImage"
            x: sheet.layout.pictureX - 16
            y: sheet.layout.pictureY - sheet.top
            width: sheet.layout.pictureWidth
            height: sheet.layout.pictureHeight
            source: sheet.slide ? sheet.slide.picture : ""
            sourceSize.width: 840
            fillMode: Image.PreserveAspectFit
            verticalAlignment: Image.AlignTop
            LayoutMirroring.enabled: false
        }

        Row {
            visible: sheet.slides.length > 1
            x: 0
            y: sheet.layout.sheetHeight - 68 - sheet.top
            width: parent.width
            spacing: 12
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            HintButton {
                objectName: "settingsHintPrevious"
                width: (parent.width - 12) / 2
                backward: true
                enabled: sheet.index > 0
                opacity: enabled ? 1 : 0
                text: sheet.titleAt(sheet.index - 1)
                sheet: sheet
                onTapped: sheet.go(-1)
            }

            HintButton {
                objectName: "settingsHintNext"
                width: (parent.width - 12) / 2
                enabled: sheet.index + 1 < sheet.slides.length
                opacity: enabled ? 1 : 0
                text: sheet.titleAt(sheet.index + 1)
                sheet: sheet
                onTapped: sheet.go(1)
            }
        }
    }

    SequentialAnimation {
        id: fade

        ParallelAnimation {
            NumberAnimation { target: title; property: "opacity"; to: 0; duration: 200 }
            NumberAnimation { targets: [explanation, picture]; property: "opacity"; to: 0; duration: 300 }
        }
        ScriptAction { script: sheet.turn() }
        ParallelAnimation {
            NumberAnimation { target: title; property: "opacity"; to: 1; duration: 200 }
            NumberAnimation { targets: [explanation, picture]; property: "opacity"; to: 1; duration: 300 }
        }
    }
}
