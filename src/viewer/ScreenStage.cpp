/*
 * Works out whether a given screen item is really the one being shown, and whether something
 * covers it. Signals from the screen and its navigator lead through follow() and update() to a
 * cached flag, with onStageChanged emitted when it flips. The overlay, sharing, suspension and
 * transition checks are instead read afresh on each query, so a change in them emits nothing here
 * and callers have to ask again.
 */
#include "viewer/ScreenStage.h"

#include "state/PubValue.h"

#include <QQuickWindow>
#include <algorithm>

ScreenStage::ScreenStage(QObject *parent)
    : QObject(parent)
{
}

void ScreenStage::setScreen(QQuickItem *screen)
{
    if (screen == m_screen)
        return;
    // Without this, the previous screen's moves would go on calling follow() for the new one.
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (m_screen) {
        connect(m_screen, &QQuickItem::windowChanged, this, &ScreenStage::follow);
        connect(m_screen, &QQuickItem::parentChanged, this, &ScreenStage::follow);
        connect(m_screen, &QQuickItem::visibleChanged, this, &ScreenStage::update);
    }
    // Ends in update(), so onStageChanged can be emitted before screenChanged.
    follow();
    Q_EMIT screenChanged();
}

// The navigator is found again whenever the screen moves, and its change of screen is watched.
void ScreenStage::follow()
{
    QQuickItem *found = navigator();
    if (found != m_navigator) {
        for (const QMetaObject::Connection &link : std::as_const(m_links))
            disconnect(link);
        m_links.clear();
        m_navigator = found;
        if (found) {
            // Both ends are looked up by name at run time; if either is missing, no link is made
            // and page changes go unnoticed until the screen itself signals.
            const int signal = found->metaObject()->indexOfSignal("currentItemChanged()");
            const int slot = metaObject()->indexOfMethod("update()");
            if (signal >= 0 && slot >= 0)
                m_links.append(QMetaObject::connect(found, signal, this, slot));
        }
    }
    update();
}

void ScreenStage::update()
{
    bool now = m_screen && m_screen->window() && m_screen->isVisible();
    if (now && m_navigator) {
        // The screen is inside the navigator's page, which must still be the current one.
        QQuickItem *page = m_screen;
        // Climbs to the ancestor directly below the navigator: for navigator > page > column >
        // screen it stops at page, the item comparable with currentItem.
        while (page->parentItem() && page->parentItem() != m_navigator)
            page = page->parentItem();
        now = m_navigator->property("currentItem").value<QQuickItem *>() == page;
    }
    if (now == m_onStage)
        return;
    m_onStage = now;
    Q_EMIT onStageChanged();
}

QQuickItem *ScreenStage::navigator() const
{
    // The nearest enclosing stack view wins, so in nested ones an outer page change is not
    // compared.
    for (QQuickItem *item = m_screen ? m_screen->parentItem() : nullptr; item; item = item->parentItem())
        if (item->inherits("QQuickStackView"))
            return item;
    return nullptr;
}

QQuickItem *ScreenStage::overlay() const
{
    if (!m_screen || !m_screen->window())
        return nullptr;
    const QList<QQuickItem *> children = m_screen->window()->contentItem()->childItems();
    for (QQuickItem *child : children)
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

bool ScreenStage::overlayHolds(bool faintToo) const
{
    const QQuickItem *layer = overlay();
    if (!layer)
        return false;
    const QList<QQuickItem *> children = layer->childItems();
    return std::any_of(children.begin(), children.end(), [&](const QQuickItem *child) {
        // A visible child at opacity 0.005 counts for anythingInFront() but not for blocked().
        return child->isVisible() && (faintToo || child->opacity() > 0.01);
    });
}

bool ScreenStage::blocked() const
{
    // Away from the application nothing of the screen moves unseen.
    if (!m_onStage || PubValue::NATIVE_SHARE_ACTIVE || Platform::instance().isSuspended())
        return true;
    return navigatorTurning() || overlayHolds(false);
}

bool ScreenStage::anythingInFront() const
{
    // Unlike blocked(), this ignores m_onStage, so a screen off stage does not by itself give
    // true.
    return PubValue::NATIVE_SHARE_ACTIVE || Platform::instance().isSuspended() || navigatorTurning()
        || overlayHolds(true) || overlayKeepsAToast();
}

// A toast that has been shown stays on the layer, hidden, and still counts as in front of the screen.
bool ScreenStage::overlayKeepsAToast() const
{
    const QQuickItem *layer = overlay();
    if (!layer)
        return false;
    const QList<QQuickItem *> children = layer->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](const QQuickItem *child) { return child->property("keptOnLayer").toBool(); });
}

bool ScreenStage::navigatorTurning() const
{
    return m_navigator && m_navigator->property("busy").toBool();
}
