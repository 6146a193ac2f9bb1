#include "ui/inputs/ParagraphDirection.h"

#include <QCoreApplication>
#include <QKeyEvent>

void ParagraphDirection::set(QQuickItem *field, bool rightToLeft)
{
    if (!field)
        return;
    QKeyEvent press(QEvent::KeyPress, rightToLeft ? Qt::Key_Direction_R : Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
}
