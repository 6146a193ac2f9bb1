import QtQuick
import Tavrin.Localization
import Tavrin.Ui

// An editable cell of the materials catalogue: a name, a size or a price of the row's product. A commit cleans
// the text into the row; the screen stores the row on committed.
Rectangle {
    id: cell

    property var row: null
    property int rowIndex: -1
    property string field: "label"
    property int kind: TextRules.CatalogueNumber
    // Typing and pasting only; names have no limit.
    property int maxChars: 9

    signal committed(var row)

    readonly property bool naming: kind === TextRules.CatalogueName
    readonly property var input: naming ? nameInput : numberInput

    function shown(value) {
        return TextRules.catalogueShown(kind, value === undefined || value === null ? "" : String(value));
    }

    function commit() {
        if (!row || internal.committing)
            return;
        internal.committing = true;
        const text = TextRules.catalogueCleaned(kind, naming ? nameInput.text : numberInput.value, internal.remembered);
        row[field] = text;
        if (naming)
            nameInput.text = text;
        else
            numberInput.setValue(text);
        nameInput.focus = false;
        numberInput.focus = false;
        internal.committing = false;
        committed(row);
    }

    objectName: "catalogueCell"
    implicitWidth: 90
    implicitHeight: 54
    color: GridAppearance.rowColor(rowIndex)

    onRowChanged: internal.bind()
    Component.onCompleted: internal.bind()

    NumericInput {
        id: numberInput

        objectName: "catalogueNumber"
        visible: !cell.naming
        enabled: !cell.naming
        y: -2
        width: cell.width
        height: cell.height
        accept: cell.kind === TextRules.CataloguePrice ? TextRules.Digits : TextRules.Decimal
        limit: cell.maxChars
        // The number keyboard on every device, with its return key; no bar watches these cells.
        inputMethodHints: GridNumericKeyboard.numberHints(accept === TextRules.Decimal)
        baseColor: "transparent"
        font.family: I18n.regularFont2
        font.pixelSize: 12
        color: Theme.cellInk
        background: Item {}
        EnterKey.type: Qt.EnterKeyGo
        GridKeys {}
        onValueChanged: if (activeFocus && cell.row) cell.row[cell.field] = value
        onActiveFocusChanged: if (activeFocus) internal.remembered = value
        onCommitted: cell.commit()
    }

    TextInputField {
        id: nameInput

        objectName: "catalogueName"
        visible: cell.naming
        enabled: cell.naming
        y: -2
        width: cell.width
        height: cell.height
        accept: TextRules.Any
        font.pixelSize: 12
        color: Theme.cellInk
        // The preview shows the name at rest; the field shows while it is edited.
        opacity: activeFocus ? 1 : 0
        background: Item {}
        EnterKey.type: Qt.EnterKeyGo
        GridKeys {}
        onTextChanged: if (cell.row && cell.naming) cell.row[cell.field] = text
        onActiveFocusChanged: if (activeFocus) internal.remembered = text
        onCommitted: cell.commit()
    }

    Item {
        objectName: "productNamePreview"
        visible: cell.naming && !nameInput.activeFocus
        x: 6
        width: Math.max(1, cell.width - 12)
        height: Math.min(Math.max(0, cell.height - 8), preview.contentHeight)
        y: Math.round((cell.height - height) / 2) - 2
        clip: true

        PlainText {
            id: preview

            objectName: "productNamePreviewText"
            width: parent.width
            // The paragraph follows the locale, not the name's first strong letter.
            text: cell.naming ? (I18n.isRTL ? "\u200F" : "\u200E") + nameInput.text : ""
            font.family: Theme.bold
            font.pixelSize: 12
            color: Theme.cellInk
            wrapMode: Text.Wrap
            maximumLineCount: 2
            // Two lines of a name fit a row: they stand 8 pixels closer than the font's own spacing.
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.max(1, previewMetrics.lineSpacing - 8)
            horizontalAlignment: Text.AlignHCenter
        }

        FontMetrics {
            id: previewMetrics

            font: preview.font
        }
    }

    QtObject {
        id: internal

        property string remembered
        property bool committing: false

        function bind() {
            if (!cell.row)
                return;
            const text = cell.shown(cell.row[cell.field]);
            if (cell.naming)
                nameInput.text = text;
            else
                numberInput.setValue(text);
            // Binding shows the clean form; the row holds it until the next commit stores it.
            cell.row[cell.field] = text;
        }
    }
}
