pragma Singleton
import QtQuick

// The colours, faces, sizes and motions that recur across screens.
QtObject {
    // Surfaces
    readonly property color page: "#F8F8F8"
    readonly property color sheet: "#F8F9FB"
    // Under an open sheet, at 0.35.
    readonly property color dim: "#172033"
    readonly property color header: "#FAFBFD"
    readonly property color white: "#FFFFFF"
    readonly property color overlay: Qt.rgba(0x17 / 255, 0x20 / 255, 0x33 / 255, 0.35)
    readonly property color dialogOverlay: Qt.rgba(0, 0, 0, 0.45)

    // Text
    readonly property color ink: "#111827"
    readonly property color heading: "#172033"
    readonly property color dialogInk: "#141414"
    readonly property color cellInk: "#20283A"
    readonly property color inputInk: "#3C3C3C"
    readonly property color hint: "#394355"
    readonly property color muted: "#6B7280"
    readonly property color error: "#C63F3F"
    readonly property color alarm: "#E53935"

    // Accents
    readonly property color primary: "#454FBE"
    readonly property color primaryPressed: "#3843A8"
    readonly property color primaryDisabled: "#939BDC"
    readonly property color secondaryPressed: "#EEF1FF"
    readonly property color indigo: "#3F51B5"
    readonly property color indigoPressed: "#3147A5"
    readonly property color dialogBlue: "#4659C7"
    readonly property color dialogBluePressed: "#394CB8"
    readonly property color dialogNoPressed: "#F4F6FF"
    readonly property color handle: "#8290A7"
    readonly property color menuIcon: "#25364E"
    readonly property color selection: "#B9D3FF"
    // Around the control that the keyboard's focus reached.
    readonly property color focusRing: "#2F6BFF"

    // Bottom bar
    readonly property color barSurface: "#EFFAFB"
    readonly property color barItem: "#26374D"
    readonly property color barPressed: "#E4EDF8"

    // Grids
    readonly property color tintedRow: "#F8FAFC"
    readonly property color focusedInput: "#FFF3E0"
    readonly property color material: "#FFFBEA"
    readonly property color materialPressed: "#FFF5D2"
    readonly property color materialError: "#FFD5DA"
    readonly property color materialErrorPressed: "#FFC4CB"
    readonly property color toast: Qt.rgba(0.09, 0.11, 0.16, 0.88)

    // Faces: each family name is one weight, so a family alone chooses it.
    readonly property string regular: "YekanBakhRegular"
    readonly property string bold: "YekanBakhBold"
    readonly property string light: "YekanBakhLight"

    // Motion: sheets and panels move with the quintic ease; toasts fade linearly.
    readonly property int showEasing: Easing.OutQuint
    readonly property int hideEasing: Easing.InQuint
    readonly property int pulseEasing: Easing.InOutSine
    readonly property int sheetIn: 650
    readonly property int sheetOut: 500
    readonly property int sheetBack: 320
    readonly property int refit: 250
    readonly property int fade: 500

    // Sizes
    readonly property int headerHeight: 58
    readonly property int sheetRadius: 22
    readonly property int buttonHeight: 48
    readonly property int gridRowHeight: 50
}
