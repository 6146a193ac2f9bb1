#pragma once

#include "SettingValue.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <functional>

// A plus or minus button that is held: one step when tapped, and when held a step at 0.45 s and then one every
// 0.11 s. A finger that wanders more than 14 points, or a page that scrolls, drops the hold.
class StepperHold : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
    // How far a finger may wander from where it came down and still tap, here and on the value.
    Q_PROPERTY(double slop READ slop CONSTANT)

public:
    static constexpr qint64 Delay = 450;
    static constexpr qint64 Repeat = 110;
    static constexpr double Slop = 14;

    explicit StepperHold(QObject *parent = nullptr);

    bool holding() const { return !m_value.isNull(); }
    double slop() const { return Slop; }
    // For tests: the milliseconds since some start, in place of the real clock.
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

    Q_INVOKABLE void press(SettingValue *value, int direction, QPointF point);
    Q_INVOKABLE void move(QPointF point, bool scrolling);
    Q_INVOKABLE void release(bool scrolling);
    Q_INVOKABLE void stop();
    // Makes the steps that are due by now; the timer calls it on every frame of a hold.
    void tick(bool scrolling = false);

Q_SIGNALS:
    void holdingChanged();

private:
    QPointer<SettingValue> m_value;
    int m_direction = 0;
    QPointF m_point;
    qint64 m_start = 0;
    int m_repeats = 0;
    QTimer m_frames;
    QElapsedTimer m_clock;
    std::function<qint64()> m_now;
};
