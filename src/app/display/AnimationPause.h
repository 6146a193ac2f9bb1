#pragma once

#include <QAnimationDriver>

// While installed, Qt's animation clock stands still: every QML animation and timer (a toast's hold, a sheet's
// slide, a screen's delays) waits where it stood and goes on from there once the pause is lifted. Nothing is drawn
// meanwhile, so there is no frame to drive it anyway.
class AnimationPause : public QAnimationDriver
{
public:
    using QAnimationDriver::QAnimationDriver;
    ~AnimationPause() override { lift(); }

    bool isHolding() const { return m_holding; }
    void hold();
    void lift();

    // Time does not pass: the animation clock resumes from the moment the pause began.
    qint64 elapsed() const override { return 0; }

private:
    bool m_holding = false;
};
