#include "ProductWiring.h"

#include "data/DbTransaction.h"
#include "files/DatabaseBackupService.h"
#include "optimization/ProjectOptimizationPayload.h"
#include "service/AuthenticationLifecycle.h"
#include "service/ServiceUrl.h"
#include "service/qml/ReportController.h"

namespace ProductWiring {

StartupOptions options()
{
    if (!ServiceUrl::applyFromEnvironment())
        qInfo("[Startup] TAVRIN_SERVICE_URL holds no service address; requests to the service will fail");

    StartupOptions options;
    options.recoverRestore = &DatabaseBackupService::recoverInterruptedRestore;
    // The marker's file follows the platform's storage folder, which exists by now.
    options.hooks.prepareStartup = [] { return AuthenticationLifecycle().prepareStartup(); };
    options.hooks.loginCompleted = [] { return AuthenticationLifecycle().loginCompleted(); };
    options.hooks.logout = [] { AuthenticationLifecycle().logout(); };
    // The report attaches the request of its project; service does not know the optimization.
    ReportController::setRequestText(
        [](qint64 orderId) { return ProjectOptimizationPayload::reportJson(DbTransaction::getInstance(), orderId); });
    return options;
}

} // namespace ProductWiring
