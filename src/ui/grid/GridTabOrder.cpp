/*
 * Moves the keyboard focus between the cells of a list view whose rows are delegates. A key
 * becomes a Move in moveFor; move then climbs from the control to its row and list, and picks the
 * target among the sorted cells that stops gives for a row. Other rows are reached by index, which
 * scrolls the list so that their items exist. While focus hands over the focus it holds s_moving
 * set, and enter returns at once during that time, so a step inside the grid is not taken for an
 * entry from outside.
 */
#include "ui/grid/GridTabOrder.h"

#include "localization/I18n.h"
#include "ui/theme/TabScroll.h"

#include <QMetaEnum>
#include <QQuickWindow>
#include <algorithm>

namespace {

// Goes depth first and does not look inside an item it has taken, so a control's inner parts are
// no cells of their own. A hidden or disabled item drops its whole subtree, while one without a
// size is still searched for children.
void collect(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible() || !child->isEnabled())
            continue;
        if (child->activeFocusOnTab() && child->width() > 0 && child->height() > 0)
            found.append(child);
        else
            collect(child, found);
    }
}

QQuickItem *listOf(QQuickItem *item)
{
    // The climb starts at the parent, so a list is not its own answer, and with nested lists the
    // nearest one wins.
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickListView"))
            return up;
    return nullptr;
}

int indexOfRow(QQuickItem *list, QQuickItem *row)
{
    int index = -1;
    // Row and indexAt share the content item's coordinates, as the row is its direct child. The
    // centre is asked for because a point on the edge could belong to a neighbour; index stays -1
    // if nothing is found.
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, row->x() + row->width() / 2),
                              Q_ARG(qreal, row->y() + row->height() / 2));
    return index;
}

// A list view keeps items just for the rows near its viewport, and itemAtIndex gives null for the
// rest. So the order matters: scroll to the row, force the layout that creates it, then ask for
// it.
QQuickItem *rowAt(QQuickItem *list, int index)
{
    const QMetaObject *meta = list->metaObject();
    const int contain = meta->enumerator(meta->indexOfEnumerator("PositionMode")).keyToValue("Contain");
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, contain));
    QMetaObject::invokeMethod(list, "forceLayout");
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
    return row;
}

QQuickItem *rowOf(QQuickItem *control, QQuickItem *list)
{
    QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    QQuickItem *row = control;
    // Ends at the direct child of the content item, or at null when the control lies outside it.
    while (row && row->parentItem() != content)
        row = row->parentItem();
    return row;
}

qreal centreX(const QQuickItem *item)
{
    // Scene coordinates make cells comparable though they may sit at different depths of the row.
    return item->mapToScene({item->width() / 2, 0}).x();
}

bool s_moving = false;

void focus(QQuickItem *item, bool forward)
{
    // The former value is put back, not false, so a nested call does not clear the flag for the
    // outer one.
    const bool was = std::exchange(s_moving, true);
    item->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    s_moving = was;
    TabScroll::reveal(item);
}

// The first row from `index` on, going one way, that has a cell for the keyboard, with its cells.
QList<QQuickItem *> rowFrom(QQuickItem *list, int index, bool forward, bool rtl)
{
    const int count = list->property("count").toInt();
    // An index outside the list gives no cells at once: an empty list asked for its last row
    // starts at -1.
    for (; index >= 0 && index < count; index += forward ? 1 : -1) {
        const QList<QQuickItem *> cells = GridTabOrder::stops(rowAt(list, index), rtl);
        if (!cells.isEmpty())
            return cells;
    }
    return {};
}

} // namespace

bool GridTabOrder::moving()
{
    return s_moving;
}

QList<QQuickItem *> GridTabOrder::stops(QQuickItem *row, bool rightToLeft)
{
    QList<QQuickItem *> found;
    if (!row)
        return found;
    collect(row, found);
    // Cells with the same centre keep their order in the item tree.
    std::stable_sort(found.begin(), found.end(), [&](const QQuickItem *a, const QQuickItem *b) {
        return rightToLeft ? centreX(a) > centreX(b) : centreX(a) < centreX(b);
    });
    return found;
}

GridTabOrder::Move GridTabOrder::moveFor(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys of the numeric pad carry this modifier, and would fail the exact comparisons below.
    modifiers &= ~Qt::KeypadModifier;
    const bool control = modifiers & Qt::ControlModifier;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return Move::None;
    switch (key) {
    case Qt::Key_Tab:
        if (control)
            return modifiers & Qt::ShiftModifier ? Move::LeaveBackward : Move::LeaveForward;
        return modifiers & Qt::ShiftModifier ? Move::Previous : Move::Next;
    // Shift+Tab may arrive as Backtab or as Tab with Shift; both mean Previous.
    case Qt::Key_Backtab:
        return control ? Move::LeaveBackward : Move::Previous;
    case Qt::Key_Home:
        return modifiers == Qt::ControlModifier ? Move::First : Move::None;
    case Qt::Key_End:
        return modifiers == Qt::ControlModifier ? Move::Last : Move::None;
    default:
        break;
    }
    // Arrows with Shift or Ctrl stay with the control, where a text field selects or jumps by
    // words.
    if (modifiers != Qt::NoModifier)
        return Move::None;
    switch (key) {
    case Qt::Key_Up:
        return Move::Up;
    case Qt::Key_Down:
        return Move::Down;
    case Qt::Key_Left:
        return Move::Left;
    case Qt::Key_Right:
        return Move::Right;
    default:
        return Move::None;
    }
}

bool GridTabOrder::move(QQuickItem *control, Move move)
{
    QQuickItem *list = listOf(control);
    QQuickItem *row = rowOf(control, list);
    if (!row || move == Move::None)
        return false;
    const bool rtl = I18n::isRTL();
    const int count = list->property("count").toInt();

    switch (move) {
    case Move::LeaveForward:
    case Move::LeaveBackward:
        return leave(list, move == Move::LeaveForward);
    case Move::First:
    case Move::Last: {
        const bool first = move == Move::First;
        const QList<QQuickItem *> cells = rowFrom(list, first ? 0 : count - 1, first, rtl);
        if (!cells.isEmpty())
            focus(first ? cells.first() : cells.last(), first);
        // The key counts as handled even when no row has a cell.
        return true;
    }
    default:
        break;
    }

    const QList<QQuickItem *> own = stops(row, rtl);
    // No cell matches when the focus is on something that stops leaves out; then Up and Down
    // measure from the control itself, and Tab goes straight to the next row.
    const auto at = std::find_if(own.begin(), own.end(), [](const QQuickItem *cell) { return cell->hasActiveFocus(); });
    const int index = indexOfRow(list, row);

    if (move == Move::Up || move == Move::Down) {
        // The same column: the cell of the row above or below that stands under this one; a row where that cell
        // takes no keys (a switched-off piece's field) is passed over, and at the grid's end the focus stays.
        const bool down = move == Move::Down;
        // Taken before the loop, because rowAt scrolls and the list may release the current row.
        const qreal x = centreX(at != own.end() ? *at : control);
        for (int other = index + (down ? 1 : -1); other >= 0 && other < count; other += down ? 1 : -1) {
            const QList<QQuickItem *> cells = stops(rowAt(list, other), rtl);
            const auto under = std::find_if(cells.begin(), cells.end(), [x](const QQuickItem *cell) {
                const qreal left = cell->mapToScene({0, 0}).x();
                // The right edge is excluded: of cells spanning 0 to 100 and 100 to 200, x = 100
                // hits just the second.
                return x >= left && x < left + cell->width();
            });
            if (under != cells.end()) {
                focus(*under, down);
                return true;
            }
        }
        return true;
    }

    // Left and Right stay in the row; Tab goes on to the next.
    const bool arrow = move == Move::Left || move == Move::Right;
    // The cells are in reading order, so Left is forward in a right-to-left row and Right is
    // forward in a left-to-right one.
    const bool forward = arrow ? (move == Move::Left) == rtl : move == Move::Next;
    if (at != own.end()) {
        // In a row of three, Tab on the last cell gives 3, which is out of range, and the search
        // moves on to the next row.
        const qsizetype next = (at - own.begin()) + (forward ? 1 : -1);
        if (next >= 0 && next < own.size()) {
            focus(own[next], forward);
            return true;
        }
    }
    if (arrow)
        return true;
    // Backwards from row 4 the search starts at row 3 and takes that row's last cell.
    const QList<QQuickItem *> cells = rowFrom(list, index + (forward ? 1 : -1), forward, rtl);
    if (!cells.isEmpty()) {
        focus(forward ? cells.first() : cells.last(), forward);
        return true;
    }
    return leave(list, forward);
}

bool GridTabOrder::leave(QQuickItem *list, bool forward)
{
    // The window's own chain runs through the delegates in the order they were made, which is not the grid's: from
    // the last cell it would come back into the grid. The grid is passed whole, to the control beyond it.
    QQuickItem *next = list;
    for (int guard = 0; guard < 10000; ++guard) {
        next = next->nextItemInFocusChain(forward);
        // Coming back to the list means that the chain holds nothing outside the grid.
        if (!next || next == list)
            return false;
        if (!list->isAncestorOf(next)) {
            focus(next, forward);
            return true;
        }
    }
    return false;
}

void GridTabOrder::enter(QQuickItem *control, bool forward)
{
    if (s_moving)
        return;
    QQuickItem *list = listOf(control);
    if (!rowOf(control, list))
        return;
    const int count = list->property("count").toInt();
    const QList<QQuickItem *> cells = rowFrom(list, forward ? 0 : count - 1, forward, I18n::isRTL());
    if (cells.isEmpty())
        return;
    QQuickItem *target = forward ? cells.first() : cells.last();
    // The chain may have landed on the right cell already; rowFrom may have scrolled, so it is
    // still brought into view.
    if (!target->hasActiveFocus())
        focus(target, forward);
    else
        TabScroll::reveal(target);
}
