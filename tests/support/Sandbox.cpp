#include "support/Sandbox.h"

#include <QFile>

Sandbox::Sandbox()
{
    const QByteArray home = QFile::encodeName(m_home.path());
    qputenv("HOME", home);
    qputenv("XDG_RUNTIME_DIR", home);
    for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TAVRIN_PLATFORM",
                             "TAVRIN_SERVICE_URL", "TAVRIN_SITE_URL"})
        qunsetenv(name);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    // Off screen, tests that run side by side cannot take the keyboard focus from each other.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
}
