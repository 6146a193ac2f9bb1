import QtQuick
import Tavrin.Ui
import Tavrin.Editor
import Tavrin.Localization

// The piece grid: a header row over the rows, as wide as its columns, scrolled sideways in its own strip.
// It lays its columns out itself, first column at the start edge, so it does not inherit mirroring.
Item {
    id: grid

    required property PieceModel pieces
    // The column widths follow the width only when the columns are built (opening, a change of the columns shown);
    // a resize keeps them until then.
    property var columns: []
    readonly property real contentWidth: columns.reduce((sum, column) => sum + column.width, 0)
    readonly property alias list: list
    readonly property alias scroller: scroller

    signal requestProductSelection(var row)
    signal requestEdgeBandEdit(var row)
    signal toast(string text, real seconds)

    signal focusRequested(int position, string field)

    // Puts the focus into one field of one row, once the row is in view; a row made only now hears it a moment later.
    function focusCell(position, field) {
        if (position < 0)
            return;
        list.positionViewAtIndex(position, ListView.Contain);
        focusRequested(position, field);
        later.position = position;
        later.field = field;
        later.restart();
    }

    Timer {
        id: later

        property int position: -1
        property string field

        interval: 0
        onTriggered: grid.focusRequested(position, field)
    }

    // The rows are read again, so this delegate goes; the grid carries on.
    function toggleRow(row) {
        const position = row.index;
        const key = pieces.toggleEnabled(row);
        list.positionViewAtIndex(position, ListView.Contain);
        // A refused switch has told its own message.
        if (key)
            toast(I18n.t(key), 2);
    }

    // Enter: the field committed, the focus moves on along the row, then to the next one.
    function advance(row, field) {
        const next = pieces.enter(row, field);
        if (next.length === 2)
            focusCell(next[0], next[1]);
    }

    function showEnd() {
        if (list.count > 0)
            list.positionViewAtEnd();
    }

    function showStart() {
        scroller.contentX = I18n.isRTL ? Math.max(0, scroller.contentWidth - scroller.width) : 0;
    }

    // The first build waits longer than a change of the columns, whose strip is already laid out once.
    function refitAfter(ms) {
        refit.interval = ms;
        refit.restart();
    }

    objectName: "pieceGrid"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Connections {
        target: grid.pieces

        function onPreferencesChanged() {
            grid.buildColumns();
            grid.refitAfter(30);
        }

        function onOpened() {
            grid.buildColumns();
            grid.refitAfter(50);
        }
    }

    // Before the grid has a width the columns wait for it.
    function buildColumns() {
        columns = width > 0 ? pieces.columns(width, I18n.isRTL) : [];
    }

    // The first width builds the columns and fits the strip; a later one keeps both, and the strip where the user
    // scrolled it.
    onWidthChanged: {
        if (columns.length > 0)
            return;
        buildColumns();
        if (columns.length > 0)
            refitAfter(50);
    }

    // Mirrored columns show from their first one once the strip is laid out.
    Timer {
        id: refit

        onTriggered: grid.showStart()
    }

    Flickable {
        id: scroller

        objectName: "gridScroller"
        anchors.fill: parent
        contentWidth: Math.max(width, grid.contentWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: grid.contentWidth > width
        clip: true

        Rectangle {
            x: I18n.isRTL && grid.contentWidth < scroller.width ? scroller.width - grid.contentWidth : 0
            width: grid.contentWidth
            height: scroller.height
            color: Theme.white

            Row {
                id: headerRow

                Repeater {
                    model: grid.columns

                    GridHeaderCell {
                        required property var modelData
                        width: modelData.width
                        headerHeight: 42
                        text: modelData.title
                    }
                }
            }

            ListView {
                id: list

                objectName: "pieceList"
                y: headerRow.height
                width: parent.width
                height: parent.height - y
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: grid.pieces.rows
                // A row that scrolls out hands its delegate to the one that comes in: making a row's cells anew
                // would cost more than a frame at each Enter that adds a piece.
                reuseItems: true

                // The linter of Qt 6.4 takes a delegate with required properties for a bound one; these ids are in scope.
                // qmllint disable unqualified
                delegate: PieceRow {
                    columns: grid.columns
                    pieces: grid.pieces
                    moving: list.moving || scroller.moving
                    onAdvance: (row, field) => grid.advance(row, field)
                    onRequestProductSelection: row => grid.requestProductSelection(row)
                    onRequestEdgeBandEdit: row => grid.requestEdgeBandEdit(row)
                    onActiveItem: row => grid.toggleRow(row)
                    onDeleteItem: row => grid.pieces.removeRow(row)

                    Connections {
                        target: grid

                        function onFocusRequested(at, field) {
                            if (at === position && !hasFocusIn(field))
                                focusField(field);
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
