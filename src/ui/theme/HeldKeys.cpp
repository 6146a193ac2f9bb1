/*
 * Watches the window's events and swallows the auto-repeats of a few keys before the window
 * handles them, while first presses and true releases pass.
 */
#include "ui/theme/HeldKeys.h"

#include <QKeyEvent>
#include <QQuickItem>

HeldKeys::HeldKeys(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (!key->isAutoRepeat())
        return false;
    // The focused item decides for Space and Enter: in a single-line QQuickTextInput a held Space
    // passes, but a held Enter is stopped.
    const QQuickItem *focus = m_window->activeFocusItem();
    const bool typing = focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
    switch (key->key()) {
    case Qt::Key_Space:
        return !typing;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !(focus && focus->inherits("QQuickTextEdit"));
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return true;
    default:
        return false;
    }
}
