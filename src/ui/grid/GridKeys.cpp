#include "ui/grid/GridKeys.h"

#include "ui/grid/GridTabOrder.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <memory>

void GridKeys::componentComplete()
{
    m_control = qobject_cast<QQuickItem *>(parent());
    if (!m_control)
        return;
    m_control->installEventFilter(this);
}

bool GridKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (m_passing || watched != m_control)
        return false;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Moved on once the window has finished this change of focus, which must not be changed under it.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !GridTabOrder::moving())
            QMetaObject::invokeMethod(
                this,
                [this, forward = reason == Qt::TabFocusReason] {
                    if (m_control && m_control->hasActiveFocus())
                        GridTabOrder::enter(m_control, forward);
                },
                Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const GridTabOrder::Move move = GridTabOrder::moveFor(key->key(), key->modifiers());
    if (move == GridTabOrder::Move::None)
        return false;
    using enum GridTabOrder::Move;
    if (move == Up || move == Down || move == Left || move == Right) {
        // The control has its say first: a field's caret moves within its text.
        const std::unique_ptr<QKeyEvent> copy(key->clone());
        copy->setAccepted(true);
        // What the key does may take the control, and this with it.
        const QPointer<GridKeys> alive(this);
        m_passing = true;
        QCoreApplication::sendEvent(m_control, copy.get());
        if (!alive)
            return true;
        m_passing = false;
        if (copy->isAccepted() || !m_control)
            return true;
    }
    if (!GridTabOrder::move(m_control, move))
        return false;
    event->accept();
    return true;
}
