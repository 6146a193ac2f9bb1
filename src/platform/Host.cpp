/*
 * Fills a Host with the standard folders, keyring and system name of the computer it runs on.
 */
#include "platform/Host.h"

#include "platform/desktop/SystemKeyring.h"

#include <QStandardPaths>
#include <QSysInfo>

Host Host::system()
{
    // writableLocation() only names a folder, which may not exist yet, and is empty when none can
    // be determined.
    return {
        .storageFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        .documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        .cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
        .keyring = std::make_shared<SystemKeyring>(),
        .desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        .systemName = QSysInfo::prettyProductName(),
    };
}
