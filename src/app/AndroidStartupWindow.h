#pragma once

#include <QSize>
#include <QtGlobal>

// An Android window keeps changing size while the system settles its bars and insets. The scene is built only once
// the window has kept one real size for three frames in a row, over at least 200 ms.
class AndroidStartupWindow
{
public:
    void invalidate() { m_frames = 0; }
    // Asked on every frame.
    bool isReady(QSize size, qint64 now, bool active);

private:
    QSize m_size{-1, -1};
    qint64 m_stableSince = 0;
    int m_frames = 0;
};
