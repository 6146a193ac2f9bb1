#pragma once

#include <QPointer>
#include <functional>

class Platform;
class WindowInsetsExtension;

// Our own Android extension that says when the system has applied the window's insets, so that the stage can be set
// again. Elsewhere, or when the extension cannot start, start-up goes on without it.
class NativeWindowInsets
{
public:
    // True when the extension runs; onChanged is called on every "windowSynchronized" and replaces an earlier one.
    static bool start(WindowInsetsExtension *extension, std::function<void()> onChanged);
};

class AndroidWindowInsets
{
public:
    // False off Android.
    static bool start(Platform &platform, std::function<void()> onChanged);
};
