/*
 * Connects the extension's status signal to a callback and starts the extension, but only on
 * Android and on a matching runtime. One shared context holds the extension, its listener and the
 * latest callback, so starting again with the same extension swaps the callback without adding a
 * second listener.
 */
#include "AndroidWindowInsets.h"

#include "core/Failure.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QObject>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

struct Context
{
    QPointer<WindowInsetsExtension> extension;
    std::function<void()> onChanged;
    QMetaObject::Connection listener;
};

Context &context()
{
    static Context shared;
    return shared;
}

} // namespace

bool NativeWindowInsets::start(WindowInsetsExtension *extension, const QString &runtimeVersion,
                               std::function<void()> onChanged)
{
    // Returns before the shared context is touched, so an earlier callback stays in place.
    if (!runtimeVersion.startsWith(QLatin1StringView(RuntimePrefix)))
        return false;
    Context &shared = context();
    shared.onChanged = std::move(onChanged);
    if (!extension)
        return false;
    // The context is made once and kept; a later start talks to the same one.
    if (shared.extension != extension) {
        QObject::disconnect(shared.listener);
        shared.extension = extension;
        shared.listener
            = QObject::connect(extension, &WindowInsetsExtension::status, extension, [](const QString &code) {
                  // The callback is looked up when the signal arrives, so a later start's callback
                  // is used without reconnecting.
                  if (code == u"windowSynchronized" && context().onChanged)
                      context().onChanged();
              });
    }
    try {
        return extension->start();
    } catch (const std::exception &error) {
        qDebug().noquote() << "[TavrinWindowInsets] unavailable:" << errorNumber(error);
        return false;
    }
}

bool AndroidWindowInsets::start(Platform &platform, std::function<void()> onChanged)
{
    if (!platform.isAndroid())
        return false;
    return NativeWindowInsets::start(platform.windowInsets(), platform.runtimeVersion(), std::move(onChanged));
}
