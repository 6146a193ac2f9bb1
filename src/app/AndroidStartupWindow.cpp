/*
 * Times a run of frames that share one size: a new size restarts the clock, an inactive or empty
 * window clears the run.
 */
#include "AndroidStartupWindow.h"

bool AndroidStartupWindow::isReady(QSize size, qint64 now, bool active)
{
    if (!active || size.width() <= 0 || size.height() <= 0) {
        m_frames = 0;
        return false;
    }
    if (m_frames == 0 || size != m_size) {
        m_size = size;
        m_stableSince = now;
        m_frames = 1;
        return false;
    }
    ++m_frames;
    return m_frames >= 3 && now - m_stableSince >= 200;
}
