/*
 * Cancels touches by sending each touch screen's cancel event to the window, then releases the
 * mouse's grabs separately, first the grabbing item and then what the pointing device still
 * records.
 */
#include "display/TouchCancel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

void cancelTouches(QQuickWindow &window)
{
    for (const QInputDevice *device : QInputDevice::devices()) {
        if (device->type() != QInputDevice::DeviceType::TouchScreen)
            continue;
        QTouchEvent cancel(QEvent::TouchCancel, static_cast<const QPointingDevice *>(device));
        QCoreApplication::sendEvent(&window, &cancel);
    }
    // The mouse's grabs are the device's own: an item's and a handler's alike are taken away.
    if (QQuickItem *grabber = window.mouseGrabberItem())
        grabber->ungrabMouse();
    // This event is never sent. It only gives access to the primary pointing device's points,
    // through which exclusive and passive grabs are cleared.
    QMouseEvent held(QEvent::MouseMove, QPointF(), QPointF(), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier,
                     QPointingDevice::primaryPointingDevice());
    for (const QEventPoint &point : held.points()) {
        if (held.exclusiveGrabber(point))
            held.setExclusiveGrabber(point, nullptr);
        held.clearPassiveGrabbers(point);
    }
}
