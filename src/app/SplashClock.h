#pragma once

#include <QtGlobal>
#include <functional>

// How far the splash has come: milliseconds of active, drawn time, from the first frame drawn while active. It ends one
// drawn frame after the first frame that showed it full, so the full picture is seen at least once.
class SplashClock
{
public:
    using Clock = std::function<qint64()>;

    explicit SplashClock(Clock clock, qint64 durationMs = 4000);

    // A frame with this id is about to be drawn.
    void frameDrawn(qint64 frameId);
    void setActive(bool active);

    bool isActive() const { return m_active; }
    qint64 now() const { return m_clock(); }
    double progress() const { return m_progress; }
    bool isComplete() const { return m_complete; }

private:
    Clock m_clock;
    qint64 m_duration;
    qint64 m_startTime = -1;
    qint64 m_pausedAt = -1;
    qint64 m_fullFrame = -1;
    double m_progress = 0;
    bool m_active = true;
    bool m_complete = false;
};
