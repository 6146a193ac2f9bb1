#include "ui/theme/TabScroll.h"

#include "platform/Platform.h"
#include "ui/sheets/SheetMotion.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <algorithm>

namespace {

// The item that the keys brought the focus to last.
QPointer<QQuickItem> s_revealed;

// The scroll position along one axis that shows the span [start, end] of a page whose shown part is [low, high] with
// a small margin, moved as little as it can be, its start first, and kept within the content [origin, origin +
// content - size].
qreal shown(qreal position, qreal start, qreal end, qreal low, qreal high, qreal origin, qreal content, qreal size)
{
    constexpr qreal margin = 8;
    if (end + margin > high)
        position += std::min(start - margin - low, end + margin - high);
    else if (start - margin < low)
        position += start - margin - low;
    return std::clamp(position, origin, origin + std::max(0.0, content - size));
}

// The part of the stage that the user sees: all of it but what the soft keyboard covers.
QRectF seen(const QQuickItem *item)
{
    const QQuickWindow *window = item->window();
    if (!window)
        return {};
    const QSizeF stage = window->contentItem()->size();
    QRectF area(QPointF(0, 0), stage);
    const Platform &platform = Platform::instance();
    const QRectF keyboard = platform.viewport().isEmpty()
        ? platform.keyboardRect().intersected(area)
        : SheetMotion::keyboardOnStage(platform.keyboardRect(), platform.viewport(), stage.width(), stage.height());
    if (!keyboard.isEmpty() && keyboard.top() > 0)
        area.setBottom(std::min(area.bottom(), keyboard.top()));
    return window->contentItem()->mapRectToScene(area);
}

} // namespace

TabScroll::TabScroll(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        if (m_tabbing && m_window)
            reveal(m_window->activeFocusItem());
    });
    // A field that the keys reached and the keyboard then opened over comes up above it.
    connect(&Platform::instance(), &Platform::keyboardRectChanged, this, [this] {
        if (m_window && s_revealed && m_window->activeFocusItem() == s_revealed)
            reveal(s_revealed);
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
    if (!item)
        return;
    s_revealed = item;
    const QRectF stage = seen(item);
    for (QQuickItem *page = item->parentItem(); page; page = page->parentItem()) {
        if (!page->inherits("QQuickFlickable"))
            continue;
        // Of the page, the part that stands within the stage and above the keyboard.
        QRectF open(0, 0, page->width(), page->height());
        if (!stage.isEmpty())
            open &= page->mapRectFromScene(stage);
        if (open.isEmpty())
            continue;
        const QRectF at = item->mapRectToItem(page, item->boundingRect());
        const qreal contentWidth = page->property("contentWidth").toReal();
        page->setProperty("contentY",
                          shown(page->property("contentY").toReal(), at.top(), at.bottom(), open.top(), open.bottom(),
                                page->property("originY").toReal(), page->property("contentHeight").toReal(),
                                page->height()));
        if (contentWidth > page->width() + 0.5)
            page->setProperty("contentX",
                              shown(page->property("contentX").toReal(), at.left(), at.right(), open.left(),
                                    open.right(), page->property("originX").toReal(), contentWidth, page->width()));
    }
}
