import QtQuick
import Tavrin.Ui

// One box of the code input: a digit field that reports its edits and a backspace when it is already empty.
NumericInput {
    id: cell

    property int box
    property bool writing: false

    signal edited(int box, string value)
    signal emptyBackspace(int box)

    objectName: "loginOtpDigit" + box
    accept: TextRules.Digits
    limit: 0
    inputMethodHints: GridNumericKeyboard.numberHints(false)
    EnterKey.type: Qt.EnterKeyGo
    font.family: Theme.bold
    color: Theme.ink
    topPadding: 4
    bottomPadding: 4
    leftPadding: 2
    rightPadding: 2

    background: Panel {
        radius: 8
        color: cell.activeFocus ? "#F0F2FC" : "#E3E3E3"
        borderWidth: cell.activeFocus ? 1 : 0.6
        borderColor: cell.activeFocus ? Theme.primary : "#D3D3D3"
    }

    onValueChanged: {
        if (!writing)
            edited(box, value);
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace && cell.text === "") {
            emptyBackspace(box);
            event.accepted = true;
        }
    }
}
