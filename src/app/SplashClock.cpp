/*
 * Turns frame callbacks into progress and completion; negative times and ids mean "not set yet".
 * Completion needs a frame id above the first full one, so a repeated id does not count.
 */
#include "SplashClock.h"

#include <algorithm>

SplashClock::SplashClock(Clock clock, qint64 durationMs)
    : m_clock(std::move(clock))
    , m_duration(durationMs)
{
}

void SplashClock::frameDrawn(qint64 frameId)
{
    // Frames drawn while minimised or hidden are nobody's to see.
    if (!m_active)
        return;
    const qint64 now = m_clock();
    if (m_startTime < 0)
        m_startTime = now;
    m_progress = std::clamp(double(now - m_startTime) / double(m_duration), 0.0, 1.0);
    if (m_progress < 1)
        return;
    if (m_fullFrame < 0)
        m_fullFrame = frameId;
    else if (frameId > m_fullFrame)
        m_complete = true;
}

void SplashClock::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    const qint64 now = m_clock();
    if (!active) {
        if (m_pausedAt < 0)
            m_pausedAt = now;
        return;
    }
    // Moves the start by the pause: started at 1000, paused from 2000 to 5000, it becomes 4000.
    if (m_pausedAt >= 0 && m_startTime >= 0)
        m_startTime += now - m_pausedAt;
    m_pausedAt = -1;
}
