/*
 * Turns a held button into repeated adjust() calls on a setting. press() notes the start and runs
 * a 16 ms timer; tick() works out from the clock how many steps are due and catches up, so a late
 * frame loses none. move() and stop() drop the hold, and release() makes the single step of a tap.
 */
#include "StepperHold.h"

#include <cmath>

StepperHold::StepperHold(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
    m_now = [this] { return m_clock.elapsed(); };
    m_frames.setInterval(16);
    connect(&m_frames, &QTimer::timeout, this, [this] { tick(); });
}

void StepperHold::press(SettingValue *value, int direction, QPointF point)
{
    stop();
    if (!value)
        return;
    m_value = value;
    m_direction = direction < 0 ? -1 : 1;
    m_point = point;
    m_start = m_now();
    m_repeats = 0;
    m_frames.start();
    Q_EMIT holdingChanged();
}

void StepperHold::move(QPointF point, bool scrolling)
{
    if (scrolling || std::abs(point.x() - m_point.x()) > Slop || std::abs(point.y() - m_point.y()) > Slop)
        stop();
}

void StepperHold::release(bool scrolling)
{
    if (!holding())
        return;
    const bool tap = m_repeats == 0 && !scrolling;
    // stop() clears m_value, so the target of a tap is kept here first.
    const QPointer<SettingValue> value = m_value;
    const int direction = m_direction;
    stop();
    if (tap && value)
        value->adjust(direction);
}

void StepperHold::stop()
{
    m_frames.stop();
    if (m_value.isNull())
        return;
    m_value = nullptr;
    Q_EMIT holdingChanged();
}

void StepperHold::tick(bool scrolling)
{
    if (!holding())
        return;
    if (scrolling) {
        stop();
        return;
    }
    const qint64 held = m_now() - m_start;
    // Held for 700 ms: 1 + (700 - 450) / 110 gives 3 steps, due at 450, 560 and 670 ms.
    const int due = held < Delay ? 0 : 1 + int((held - Delay) / Repeat);
    while (m_repeats < due && m_value) {
        ++m_repeats;
        m_value->adjust(m_direction);
    }
}
