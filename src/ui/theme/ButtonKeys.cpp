/*
 * Lets keys work controls: press plays a Space stroke to a button, and opensOnEnter attaches a
 * filter that opens a picker's popup on Enter.
 */
#include "ui/theme/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

class OpenOnEnter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *picker, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
            QObject *list = picker->property("popup").value<QObject *>();
            // With the list already open, Enter passes through to the picker.
            if (!list || list->property("visible").toBool())
                return false;
            // Remembers that the matching release must be swallowed too, or the picker would see a
            // release without its press. An auto-repeated press also opens the list but leaves the
            // release alone.
            m_opened = !static_cast<QKeyEvent *>(event)->isAutoRepeat();
            QMetaObject::invokeMethod(list, "open");
            return true;
        }
        if (event->type() == QEvent::KeyRelease && isEnter(static_cast<QKeyEvent *>(event)) && m_opened) {
            m_opened = false;
            return true;
        }
        return false;
    }

private:
    bool m_opened = false;
};

} // namespace

void ButtonKeys::press(QQuickItem *button)
{
    if (!button || !button->isEnabled() || !button->isVisible())
        return;
    // Both events are sent synchronously, so they can live on the stack.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QCoreApplication::sendEvent(button, &down);
    QCoreApplication::sendEvent(button, &up);
}

void ButtonKeys::opensOnEnter(QQuickItem *picker)
{
    // The picker is the filter's parent and deletes it.
    if (picker)
        picker->installEventFilter(new OpenOnEnter(picker));
}
