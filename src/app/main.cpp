/*
 * Chooses the platform from an environment variable, runs the startup sequence inside Qt's event
 * loop and turns its outcome into the process's exit code.
 */
#include "app/ProductWiring.h"
#include "app/Startup.h"
#include "platform/Platform.h"
#include "platform/simulated/SimulatedPlatform.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tavrin"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tavrin"));

    const QString name = qEnvironmentVariable("TAVRIN_PLATFORM");
    const std::unique_ptr<Platform> platform = Platform::fromName(name, Host::system());
    // An unknown name ends the program with code 2 before any startup work begins.
    if (!platform) {
        qCritical("TAVRIN_PLATFORM names no known platform: %s", qPrintable(name));
        return 2;
    }

    // A simulated phone opens its keyboard as a real one does.
    if (auto *phone = dynamic_cast<SimulatedPlatform *>(platform.get()))
        phone->setKeyboardFollowsFocus(true);

    // Declared after the platform, so it is destroyed before it.
    Startup startup(ProductWiring::options());
    QObject::connect(&startup, &Startup::finished, &application, &QCoreApplication::exit);
    startup.start();
    const int code = QGuiApplication::exec();
    // A nonzero startup code takes precedence over the event loop's.
    return startup.exitCode() ? startup.exitCode() : code;
}
