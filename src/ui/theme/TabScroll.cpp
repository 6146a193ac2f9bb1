#include "ui/theme/TabScroll.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <algorithm>

TabScroll::TabScroll(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        if (m_tabbing && m_window)
            reveal(m_window->activeFocusItem());
    });
}

bool TabScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        m_tabbing = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    } else if (event->type() == QEvent::KeyRelease) {
        m_tabbing = false;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// The scroll position along one axis that shows the span [start, end] of a page of the given size with a small
// margin, moved as little as it can be, its start first, and kept within the content.
qreal shown(qreal position, qreal start, qreal end, qreal size, qreal content)
{
    constexpr qreal margin = 8;
    if (end + margin > size)
        position += std::min(start - margin, end + margin - size);
    else if (start < margin)
        position += start - margin;
    return std::clamp(position, 0.0, std::max(0.0, content - size));
}

} // namespace

void TabScroll::reveal(QQuickItem *item)
{
    if (!item)
        return;
    for (QQuickItem *page = item->parentItem(); page; page = page->parentItem()) {
        // A list moves its own rows into view.
        if (!page->inherits("QQuickFlickable") || page->inherits("QQuickItemView"))
            continue;
        const qreal contentWidth = page->property("contentWidth").toReal();
        const QRectF at = item->mapRectToItem(page, item->boundingRect());
        page->setProperty("contentY",
                          shown(page->property("contentY").toReal(), at.top(), at.bottom(), page->height(),
                                page->property("contentHeight").toReal()));
        if (contentWidth > page->width() + 0.5)
            page->setProperty(
                "contentX",
                shown(page->property("contentX").toReal(), at.left(), at.right(), page->width(), contentWidth));
    }
}
