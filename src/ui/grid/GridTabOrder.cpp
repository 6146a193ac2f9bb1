#include "ui/grid/GridTabOrder.h"

#include "localization/I18n.h"

#include <QMetaEnum>
#include <QQuickWindow>
#include <algorithm>

namespace {

void collect(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible() || !child->isEnabled())
            continue;
        if (child->inherits("QQuickTextInput") && child->width() > 0 && child->height() > 0)
            found.append(child);
        else
            collect(child, found);
    }
}

QQuickItem *listOf(QQuickItem *item)
{
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickListView"))
            return up;
    return nullptr;
}

int indexOfRow(QQuickItem *list, QQuickItem *row)
{
    int index = -1;
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, row->x() + row->width() / 2),
                              Q_ARG(qreal, row->y() + row->height() / 2));
    return index;
}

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

// Set while the grid moves the focus itself, which is no entry from outside.
bool s_moving = false;

void focus(QQuickItem *item, bool forward)
{
    const bool was = std::exchange(s_moving, true);
    item->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    s_moving = was;
}

QQuickItem *rowOf(QQuickItem *cell, QQuickItem *list)
{
    QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    QQuickItem *row = cell;
    while (row && row->parentItem() != content)
        row = row->parentItem();
    return row;
}

} // namespace

QList<QQuickItem *> GridTabOrder::fields(QQuickItem *row, bool rightToLeft)
{
    QList<QQuickItem *> found;
    if (!row)
        return found;
    collect(row, found);
    std::stable_sort(found.begin(), found.end(), [&](const QQuickItem *a, const QQuickItem *b) {
        const double ax = a->mapToScene({a->width() / 2, 0}).x(), bx = b->mapToScene({b->width() / 2, 0}).x();
        return rightToLeft ? ax > bx : ax < bx;
    });
    return found;
}

bool GridTabOrder::step(QQuickItem *cell, bool forward)
{
    QQuickItem *list = listOf(cell);
    QQuickItem *row = rowOf(cell, list);
    if (!row)
        return false;
    const bool rtl = I18n::isRTL();

    const QList<QQuickItem *> own = fields(row, rtl);
    const auto at
        = std::find_if(own.begin(), own.end(), [](const QQuickItem *field) { return field->hasActiveFocus(); });
    if (at != own.end()) {
        const qsizetype next = (at - own.begin()) + (forward ? 1 : -1);
        if (next >= 0 && next < own.size()) {
            focus(own[next], forward);
            return true;
        }
    }
    const int count = list->property("count").toInt();
    for (int index = indexOfRow(list, row) + (forward ? 1 : -1); index >= 0 && index < count;
         index += forward ? 1 : -1) {
        const QList<QQuickItem *> other = fields(rowAt(list, index), rtl);
        if (other.isEmpty())
            continue;
        focus(forward ? other.first() : other.last(), forward);
        return true;
    }
    return leave(list, forward);
}

bool GridTabOrder::leave(QQuickItem *list, bool forward)
{
    // The window's own chain runs through the delegates in the order they were made, which is not the grid's: from
    // the last field it would come back into the grid. The grid is passed whole, to the control beyond it.
    QQuickItem *next = list;
    for (int guard = 0; guard < 10000; ++guard) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == list)
            return false;
        if (!list->isAncestorOf(next)) {
            focus(next, forward);
            return true;
        }
    }
    return false;
}

void GridTabOrder::enter(QQuickItem *cell, int reason)
{
    if (s_moving || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
        return;
    const bool forward = reason == Qt::TabFocusReason;
    const QList<QQuickItem *> own = fields(rowOf(cell, listOf(cell)), I18n::isRTL());
    if (own.isEmpty())
        return;
    QQuickItem *target = forward ? own.first() : own.last();
    if (!target->hasActiveFocus())
        focus(target, forward);
}
