import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui

// The last cell of a row: an optional tick that switches the row on and off, and a delete button that asks first.
// The cell stores nothing; the screen does, on activeItem and deleteItem.
Rectangle {
    id: cell

    property var row: null
    property int rowIndex: -1
    property bool hasEnable: false

    signal activeItem(var row)
    signal deleteItem(var row)

    readonly property bool rowEnabled: !!row && (row.isEnable === true || Number(row.isEnable) !== 0)
    readonly property int x0: Math.round((width - 92) / 2)

    objectName: "rowActionCell"
    implicitWidth: hasEnable ? 112 : 62
    implicitHeight: Theme.gridRowHeight
    color: GridAppearance.rowColor(rowIndex)

    T.AbstractButton {
        id: tick

        objectName: "gridSelectButton"
        visible: cell.hasEnable
        x: cell.x0
        y: Math.round((cell.height - 40) / 2)
        width: 40
        height: 40
        // Taking the focus commits the input being edited before the row changes.
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: ButtonKeys.press(tick)
        Keys.onEnterPressed: ButtonKeys.press(tick)
        FocusRing {}
        GridKeys {}
        onPressed: forceActiveFocus()
        onClicked: {
            if (!cell.row)
                return;
            cell.row.isEnable = !cell.rowEnabled;
            cell.row.index = cell.rowIndex;
            cell.activeItem(cell.row);
        }

        Icon {
            objectName: "gridSelectIcon"
            anchors.centerIn: parent
            width: 18
            height: 18
            name: "check"
            color: Theme.indigo
            opacity: cell.rowEnabled ? 1 : 0.3
        }
    }

    T.AbstractButton {
        id: deleteButton

        objectName: "gridDeleteButton"
        x: cell.hasEnable ? cell.x0 + 52 : Math.round((cell.width - 40) / 2)
        y: Math.round((cell.height - 40) / 2)
        width: 40
        height: 40
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: ButtonKeys.press(deleteButton)
        Keys.onEnterPressed: ButtonKeys.press(deleteButton)
        FocusRing {}
        GridKeys {}
        onClicked: {
            if (!cell.row)
                return;
            question.row = cell.row;
            question.open();
        }

        Icon {
            objectName: "gridDeleteIcon"
            anchors.centerIn: parent
            width: 18
            height: 18
            name: "delete"
            color: Theme.alarm
        }
    }

    DeleteQuestion {
        id: question

        onConfirmed: row => cell.deleteItem(row)
    }
}
