#include "ui/inputs/ParagraphDirection.h"

#include <QCoreApplication>
#include <QKeyEvent>

void ParagraphDirection::set(QQuickItem *field, bool rightToLeft)
{
    if (!field)
        return;
    QKeyEvent press(QEvent::KeyPress, rightToLeft ? Qt::Key_Direction_R : Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    // The key keeps the level for the field's next layout but does not lay the text out again: a field made with its
    // text and no change to come (its font already loaded, say) would show the first strong letter's direction. A
    // change of the wrap mode and back lays it out at once.
    const QVariant wrap = field->property("wrapMode");
    field->setProperty("wrapMode", wrap.toInt() == 0 ? 1 : 0);
    field->setProperty("wrapMode", wrap);
}
