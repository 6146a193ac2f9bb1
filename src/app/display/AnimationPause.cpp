/*
 * Installs and uninstalls the driver only when the holding flag changes.
 */
#include "AnimationPause.h"

void AnimationPause::hold()
{
    if (std::exchange(m_holding, true))
        return;
    install();
}

void AnimationPause::lift()
{
    if (!std::exchange(m_holding, false))
        return;
    uninstall();
}
