import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// The material of a row, as a button that asks the screen to choose another.
Rectangle {
    id: cell

    property var row: null
    property int rowIndex: -1
    // Product id to name, of the product type that the grid shows.
    property var productNames: ({})

    signal requestProductSelection(var row)

    readonly property bool rowEnabled: !!row && Number(row.isEnable) !== 0
    readonly property bool inError: rowEnabled && row.hasDimensionError === true
    readonly property color ink: !rowEnabled ? Theme.muted : inError ? Theme.alarm : Theme.heading

    objectName: "materialCell"
    implicitWidth: 110
    implicitHeight: Theme.gridRowHeight
    color: GridAppearance.rowColor(rowIndex)

    T.Button {
        id: button

        objectName: "materialButton"
        x: Math.round((cell.width - width) / 2)
        y: Math.round((cell.height - height) / 2)
        width: Math.max(0, cell.width - 8)
        // Taller where the name takes two lines.
        height: Math.min(nameAt12.advanceWidth > width - 36 ? 36 : 26, cell.height - 12)
        enabled: cell.rowEnabled
        visible: !!cell.row && cell.row.isVisible === true
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: ButtonKeys.press(button)
        Keys.onEnterPressed: ButtonKeys.press(button)
        FocusRing {}
        GridKeys {}
        text: cell.row ? cell.productNames[cell.row.productId] || "" : ""
        onClicked: {
            cell.row.index = cell.rowIndex;
            cell.requestProductSelection(cell.row);
        }

        // A plain rectangle in every state.
        background: Rectangle {
            objectName: "materialButtonSkin"
            color: cell.inError ? (button.down ? Theme.materialErrorPressed : Theme.materialError)
                                : (button.down ? Theme.materialPressed : Theme.material)
        }

        contentItem: Row {
            LayoutMirroring.enabled: I18n.isRTL
            leftPadding: 6
            rightPadding: 6
            spacing: 6

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                name: "down"
                color: !cell.rowEnabled ? Theme.muted : cell.inError ? Theme.alarm : Theme.ink
            }

            // A name too long for the column is shown whole: set smaller and on two lines where it must be, and cut
            // only where even that is too little.
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 36
                height: button.height - 2
                text: button.text.length > 120 ? button.text.slice(0, 120) : button.text
                font.family: Theme.bold
                font.pixelSize: 12
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                wrapMode: Text.Wrap
                maximumLineCount: 2
                lineHeight: 0.9
                color: cell.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }

        TextMetrics {
            id: nameAt12

            font.family: Theme.bold
            font.pixelSize: 12
            text: button.text
        }
    }
}
