#pragma once

#include <QQuickItem>

// The keys of a grid, as a spreadsheet has them. Tab and Shift+Tab walk every cell that takes the keyboard (a field,
// the material, the rotation tick, the edge bands, the enable tick, delete) in reading order along a row, then on to
// the next row (back to the previous row's last); rows with no such cell are passed over, and past the grid's ends
// the focus goes on to the control beyond. Up and Down go to the same column of the row above or below, Left and
// Right to the neighbouring cell once a field's caret can go no further, Ctrl+Home and Ctrl+End to the first and the
// last cell, and Ctrl+Tab and Ctrl+Shift+Tab leave the grid at once, however long it is. Every move brings its cell
// into view.
class GridTabOrder
{
public:
    enum class Move { None, Next, Previous, Up, Down, Left, Right, First, Last, LeaveForward, LeaveBackward };

    // What a key press asks of a grid; None for a key that the grid leaves to the control.
    static Move moveFor(int key, Qt::KeyboardModifiers modifiers);
    // Moves the focus from the control inside a grid's row; false when there is no grid around it or nowhere to go.
    static bool move(QQuickItem *control, Move move);
    // A control that the window's own chain gave the focus to, from a control before or after the grid: the grid is
    // entered at its first cell (at its last, backwards), not at the control that was made first.
    static void enter(QQuickItem *control, bool forward);
    // Gives the focus to the control that follows the grid (precedes it, backwards).
    static bool leave(QQuickItem *list, bool forward);
    // The cells of one row that take the keyboard, in reading order.
    static QList<QQuickItem *> stops(QQuickItem *row, bool rightToLeft);
    // Whether the grid itself moves the focus at the moment, which is no entry from outside.
    static bool moving();
};
