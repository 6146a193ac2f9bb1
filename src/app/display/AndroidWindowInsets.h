#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class Platform;
class WindowInsetsExtension;

// Our own Android extension that says when the system has applied the window's insets, so that the stage can be set
// again. Elsewhere, or when the extension cannot start, start-up goes on without it.
class NativeWindowInsets
{
public:
    // The one runtime build the extension is made for: its platform letters, major and minor version.
    static constexpr const char *RuntimePrefix = "AND 34,0";

    // True when the extension runs; onChanged is called on every "windowSynchronized" and replaces an earlier one.
    // Any other runtime than the extension's own leaves it unused.
    static bool start(WindowInsetsExtension *extension, const QString &runtimeVersion, std::function<void()> onChanged);
};

class AndroidWindowInsets
{
public:
    // False off Android.
    static bool start(Platform &platform, std::function<void()> onChanged);
};
