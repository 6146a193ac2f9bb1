#pragma once

#include "OtpDigits.h"

#include <QTimer>
#include <functional>

// The seconds before a new code may be asked for. A timer calls the owner once a second, or, with an interval of 0,
// whoever steps it does.
class OtpCountdown
{
public:
    explicit OtpCountdown(std::function<void()> onTimer);

    int seconds() const { return m_seconds; }
    void setSeconds(int seconds) { m_seconds = seconds; }
    int interval() const { return m_interval; }
    // False when the interval was already that.
    bool setInterval(int ms);

    void start();
    void stop();
    // One second less; false, and nothing changed, while it is stopped.
    bool step();

private:
    QTimer m_timer;
    int m_interval = 1000;
    int m_seconds = OtpDigits::Countdown;
    bool m_counting = false;
};
