#include "ui/theme/BackKey.h"

#include <QKeyEvent>

BackKey::BackKey(QQuickWindow *window, std::function<QObject *()> receiver)
    : QObject(window)
    , m_window(window)
    , m_receiver(std::move(receiver))
{
    window->installEventFilter(this);
}

bool BackKey::eventFilter(QObject *watched, QEvent *event)
{
    // The type comes first: a window being destroyed still sends events, and is no QQuickWindow by then.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || watched != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Back && key->key() != Qt::Key_Escape)
        return false;
    QObject *receiver = m_receiver();
    if (!receiver)
        return key->key() == Qt::Key_Back;
    if (event->type() == QEvent::KeyPress)
        QMetaObject::invokeMethod(receiver, "back");
    return true;
}
