import QtQuick
import Tavrin.Ui

// The cell of an editable column: it shows its row's input for one field. The text being typed lives in the row,
// so a cell made again for the row while the grid scrolls shows it as it was.
Rectangle {
    id: cell

    property var row: null
    property int rowIndex: -1
    property string field
    property int accept: TextRules.Decimal
    property int limit: 5
    // Pieces that are switched off cannot be edited.
    property bool followsEnable: true
    readonly property bool numeric: accept === TextRules.Digits || accept === TextRules.Decimal
    readonly property var input: numeric ? numberInput : textInput
    // The colour of the text shown.
    property color ink: Theme.inputInk

    // The live text, and Enter or the focus leaving; the screen stores.
    signal edited(var row, string field, string text)
    signal committed(var row, string field)

    objectName: "gridCell"
    implicitWidth: 80
    implicitHeight: Theme.gridRowHeight
    color: GridAppearance.rowColor(rowIndex)

    readonly property bool rowEnabled: !followsEnable || !row || Number(row.isEnable) !== 0
    readonly property string pending: row ? row.texts[field] || "" : ""

    NumericInput {
        id: numberInput

        visible: cell.numeric
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        objectName: cell.row && cell.numeric ? cell.row.inputName(cell.field) : "numericInput"
        accept: cell.accept
        limit: cell.limit
        baseColor: cell.color
        color: cell.ink
        EnterKey.type: Qt.EnterKeyGo
        GridKeys {}
        enabled: cell.numeric && cell.rowEnabled
        opacity: cell.rowEnabled ? 1 : 0.6
        onValueChanged: if (activeFocus && cell.row) cell.store(value)
        onCommitted: if (cell.row) cell.committed(cell.row, cell.field)
    }

    TextInputField {
        id: textInput

        visible: !cell.numeric
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        objectName: cell.row && !cell.numeric ? cell.row.inputName(cell.field) : "textInputField"
        // Letters with dots and tails below the line look low when centred, so the label is lifted 4 points.
        topPadding: -4
        bottomPadding: 4
        accept: cell.accept
        limit: cell.limit
        baseColor: cell.color
        EnterKey.type: Qt.EnterKeyGo
        GridKeys {}
        enabled: !cell.numeric && cell.rowEnabled
        opacity: cell.rowEnabled ? 1 : 0.6
        // Drawn by the fitted copy below while that shows.
        color: fitted.visible ? "transparent" : cell.ink
        onTextEdited: if (cell.row) cell.store(text)
        onCommitted: if (cell.row) cell.committed(cell.row, cell.field)
    }

    // A label wider than its cell, as an imported one may be, is shown whole while it is not being edited: set
    // smaller and on two lines where it must be, and cut only where even that is too little. The field itself would
    // show its middle, cut at both ends.
    PlainText {
        id: fitted

        objectName: "fittedLabel"
        visible: !cell.numeric && !textInput.activeFocus
                 && textInput.contentWidth > textInput.width - textInput.leftPadding - textInput.rightPadding
        anchors.centerIn: textInput
        anchors.verticalCenterOffset: lineCount > 1 ? 0 : -4
        width: textInput.width - textInput.leftPadding - textInput.rightPadding
        height: textInput.height - 4
        // A text far beyond what two lines hold is cut before it is laid out.
        text: textInput.text.length > 120 ? textInput.text.slice(0, 120) : textInput.text
        font.family: textInput.font.family
        font.pixelSize: textInput.font.pixelSize
        fontSizeMode: Text.Fit
        minimumPixelSize: 8
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: cell.ink
        opacity: textInput.opacity
    }

    // Set, not bound: an edit that refuses a character writes the text and would end a binding, and the cell would
    // then go on showing that row's text for every row that it is given after.
    function show() {
        const text = row ? row.texts[field] || "" : "";
        if (numeric)
            numberInput.setValue(text);
        else
            textInput.text = text;
    }

    onRowChanged: show()
    onPendingChanged: if (!input.activeFocus) show()
    Component.onCompleted: show()

    function store(text) {
        row.texts[field] = text;
        edited(row, field, text);
    }
}
