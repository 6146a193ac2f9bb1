#pragma once

class QQuickWindow;

// Ends every touch in progress on the window, and the mouse's press, which acts as a finger: whatever held one is
// told that it was cancelled, as though the finger had left the glass.
void cancelTouches(QQuickWindow &window);
