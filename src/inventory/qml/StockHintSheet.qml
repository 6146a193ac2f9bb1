import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// What the arrange button does.
BottomSheet {
    objectName: "storeHintSheet"
    // The back key closes the sheet first, as a tap on the dim does.
    closesOnBackKey: true
    title: I18n.t("store.hint.title")
    dragWholeSheet: true
    dragFloor: 90
    // 58 above the text and 30 below it, at least 225 with the inset.
    minimumHeight: 225
    headerHeight: 58
    bodyBottom: 30
    surface: Theme.white

    PlainText {
        objectName: "storeHintText"
        width: parent.width
        height: Math.ceil(implicitHeight)
        text: I18n.t("store.hint.text")
        font.family: I18n.regularFont2
        font.pixelSize: 14
        color: Theme.hint
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
