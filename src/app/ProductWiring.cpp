/*
 * Fills the start-up options with the real hooks; each sign-in hook makes a lifecycle object for
 * its one call.
 */
#include "ProductWiring.h"

#include "backup/DatabaseBackupService.h"
#include "service/AuthenticationLifecycle.h"
#include "service/ServiceUrl.h"

namespace ProductWiring {

StartupOptions options()
{
    // A bad address is only logged, and the start goes on.
    if (!ServiceUrl::applyFromEnvironment())
        qInfo("[Startup] TAVRIN_SERVICE_URL holds no service address; requests to the service will fail");

    StartupOptions options;
    options.recoverRestore = &DatabaseBackupService::recoverInterruptedRestore;
    // The marker's file follows the platform's storage folder, which exists by now.
    options.hooks.prepareStartup = [] { return AuthenticationLifecycle().prepareStartup(); };
    options.hooks.loginCompleted = [] { return AuthenticationLifecycle().loginCompleted(); };
    options.hooks.logout = [] { AuthenticationLifecycle().logout(); };
    // Holds a default-made state, not an empty optional, so makeTour() gets a marker each time it
    // asks.
    options.hooks.tourMarker = [] { return std::optional<OptimizationTourState>(std::in_place); };
    return options;
}

} // namespace ProductWiring
