#include "WindowStage.h"

#include "TouchCancel.h"

#include "platform/Platform.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

WindowStage::WindowStage(QQuickWindow *window)
    : m_window(window)
{
}

QSizeF WindowStage::nativeSize() const
{
    if (!m_window)
        return {};
    QSizeF size = m_window->size();
    if (m_resizesForKeyboard) {
        const QRectF keyboard = Platform::instance().keyboardRect();
        if (!keyboard.isEmpty() && keyboard.top() > 0 && keyboard.top() < size.height())
            size.setHeight(keyboard.top());
    }
    return size * density();
}

void WindowStage::setResizesForKeyboard(bool resizes)
{
    m_resizesForKeyboard = resizes;
    if (!resizes || !m_window)
        return;
    // A field that takes the focus under an open keyboard comes into view too.
    connect(m_window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        m_revealIn = 2;
        requestRedraw();
    });
}

QSizeF WindowStage::logicalSize() const
{
    return m_window ? m_window->contentItem()->size() : QSizeF();
}

QRectF WindowStage::viewport() const
{
    if (!m_window)
        return {};
    const QQuickItem *content = m_window->contentItem();
    const double d = density();
    const QRectF drawn(content->x() * d, content->y() * d, content->width() * content->scale() * d,
                       content->height() * content->scale() * d);
    // One uniform scale draws the whole stage to within a pixel of the viewport that was set, which still holds.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1; };
    if (!m_logical.isEmpty() && content->size() == m_logical && near(drawn.x(), m_viewport.x())
        && near(drawn.y(), m_viewport.y()) && near(drawn.width(), m_viewport.width())
        && near(drawn.height(), m_viewport.height()))
        return m_viewport;
    return drawn;
}

double WindowStage::density() const
{
    return m_window ? m_window->devicePixelRatio() : 1;
}

void WindowStage::setStage(const QSizeF &logical, const QRectF &viewport)
{
    m_logical = logical;
    m_viewport = viewport;
    apply();
}

void WindowStage::setViewport(const QRectF &viewport)
{
    if (!m_logical.isEmpty()) {
        m_viewport = viewport;
        apply();
        return;
    }
    // An unscaled stage keeps the window's size and only moves.
    if (m_window) {
        m_window->contentItem()->setPosition(viewport.topLeft() / density());
        publish();
    }
}

bool WindowStage::holds() const
{
    if (m_logical.isEmpty())
        return true;
    const QQuickItem *layer = overlay();
    return logicalSize() == m_logical && viewport() == m_viewport && (!layer || layer->size() == m_logical);
}

void WindowStage::frame()
{
    if (!holds())
        apply();
    publish();
    if (m_revealIn > 0 && --m_revealIn == 0)
        revealFocus();
    else if (m_revealIn > 0)
        requestRedraw();
}

void WindowStage::revealFocus()
{
    QQuickItem *field = m_window ? m_window->activeFocusItem() : nullptr;
    if (!field || Platform::instance().keyboardRect().isEmpty())
        return;
    // Each scroller on the way up moves just far enough for the field and a small margin to show in it.
    constexpr qreal margin = 8;
    for (QQuickItem *scroller = field->parentItem(); scroller; scroller = scroller->parentItem()) {
        if (!scroller->inherits("QQuickFlickable"))
            continue;
        const QRectF area = field->mapRectToItem(scroller, QRectF(0, 0, field->width(), field->height()));
        const qreal contentY = scroller->property("contentY").toReal();
        const qreal lowest = scroller->property("originY").toReal() + scroller->property("contentHeight").toReal()
            - scroller->height();
        qreal shift = 0;
        if (area.bottom() + margin > scroller->height())
            shift = area.bottom() + margin - scroller->height();
        if (area.top() - margin + shift < 0)
            shift = area.top() - margin;
        const qreal target = std::max(scroller->property("originY").toReal(), std::min(lowest, contentY + shift));
        if (target != contentY)
            scroller->setProperty("contentY", target);
    }
}

void WindowStage::publish()
{
    const QRectF area = viewport();
    const double d = density();
    Platform::instance().setViewport(QRectF(area.topLeft() / d, area.size() / d));
}

void WindowStage::apply()
{
    if (!m_window || m_logical.isEmpty() || m_viewport.isEmpty())
        return;
    QQuickItem *content = m_window->contentItem();
    const double d = density();
    content->setTransformOrigin(QQuickItem::TopLeft);
    content->setSize(m_logical);
    content->setScale(m_viewport.width() / m_logical.width() / d);
    content->setPosition(m_viewport.topLeft() / d);
    // Popups lie on an overlay that Qt keeps at the window's size; it must cover the stage instead.
    if (QQuickItem *layer = overlay()) {
        layer->setPosition({});
        layer->setSize(m_logical);
    }
    // In device pixels: on a dense screen the content's own scale stays near 1.
    Platform::instance().setViewportRatio(m_viewport.height() / m_logical.height());
    publish();
    if (m_resizesForKeyboard) {
        m_revealIn = 2;
        requestRedraw();
    }
}

QQuickItem *WindowStage::overlay() const
{
    if (!m_window)
        return nullptr;
    const QList<QQuickItem *> children = m_window->contentItem()->childItems();
    for (QQuickItem *child : children)
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

bool WindowStage::isContextValid() const
{
    return m_window && m_window->isSceneGraphInitialized();
}

void WindowStage::cancelTouches()
{
    // Fingers as well as the mouse: a touch point held across a new viewport would land elsewhere.
    if (m_window)
        ::cancelTouches(*m_window);
}

void WindowStage::requestRedraw()
{
    if (m_window)
        m_window->update();
}
