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

void TabScroll::reveal(QQuickItem *item)
{
    constexpr qreal margin = 8;
    if (!item)
        return;
    for (QQuickItem *page = item->parentItem(); page; page = page->parentItem()) {
        // A list moves its own rows into view.
        if (!page->inherits("QQuickFlickable") || page->inherits("QQuickItemView"))
            continue;
        const bool across = page->property("contentWidth").toReal() > page->width() + 0.5;
        const QRectF at = item->mapRectToItem(page, item->boundingRect());
        qreal contentY = page->property("contentY").toReal();
        if (at.bottom() + margin > page->height())
            contentY += std::min(at.top() - margin, at.bottom() + margin - page->height());
        else if (at.top() < margin)
            contentY += at.top() - margin;
        const qreal lowest = std::max(0.0, page->property("contentHeight").toReal() - page->height());
        page->setProperty("contentY", std::clamp(contentY, 0.0, lowest));
        if (across) {
            qreal contentX = page->property("contentX").toReal();
            if (at.right() + margin > page->width())
                contentX += std::min(at.left() - margin, at.right() + margin - page->width());
            else if (at.left() < margin)
                contentX += at.left() - margin;
            const qreal widest = std::max(0.0, page->property("contentWidth").toReal() - page->width());
            page->setProperty("contentX", std::clamp(contentX, 0.0, widest));
        }
    }
}
