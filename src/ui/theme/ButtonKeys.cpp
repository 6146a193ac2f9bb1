#include "ui/theme/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

void ButtonKeys::press(QQuickItem *button)
{
    if (!button || !button->isEnabled() || !button->isVisible())
        return;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QCoreApplication::sendEvent(button, &down);
    QCoreApplication::sendEvent(button, &up);
}
