import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// The hint above a grid that says in which unit its sizes are.
PlainText {
    property string unit: "CM"
    property real pageWidth: 480

    objectName: "dimensionUnitHint"
    height: 22
    text: I18n.format("store.unitText", { unit: I18n.t(unit === "MM" ? "pages.unit.mm" : "pages.unit.cm") })
    font.pixelSize: pageWidth < 430 ? 9 : 11
    color: Theme.hint
    // The start edge, whether or not a parent mirrors.
    LayoutMirroring.enabled: I18n.isRTL
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
}
