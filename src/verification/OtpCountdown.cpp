/*
 * Counts seconds down while it is running and leaves the end to its owner: step() does not stop at
 * zero.
 */
#include "OtpCountdown.h"

OtpCountdown::OtpCountdown(std::function<void()> onTimer)
{
    m_timer.setInterval(m_interval);
    QObject::connect(&m_timer, &QTimer::timeout, std::move(onTimer));
}

bool OtpCountdown::setInterval(int ms)
{
    if (ms == m_interval)
        return false;
    m_interval = ms;
    // A QTimer with an interval of 0 would fire on every pass of the event loop, so 0 stops it
    // instead.
    if (ms > 0)
        m_timer.setInterval(ms);
    else
        m_timer.stop();
    return true;
}

void OtpCountdown::start()
{
    m_counting = true;
    if (m_interval > 0)
        m_timer.start(m_interval);
}

void OtpCountdown::stop()
{
    m_counting = false;
    m_timer.stop();
}

bool OtpCountdown::step()
{
    if (!m_counting)
        return false;
    --m_seconds;
    return true;
}
