import QtQuick
import Tavrin.Localization

// Text as it stands, never markup, in the locale's face.
Text {
    objectName: "plainText"
    textFormat: Text.PlainText
    font.family: I18n.regularFont2
    font.pixelSize: 14
    color: Theme.ink
}
