/*
 * Builds a platform over a temporary folder and replaces it in restart(), which the constructor
 * also runs, so each device begins with project state and the two static flags reset. The files
 * outlive a restart because the folder belongs to the device, not to the platform.
 */
#include "support/TestDevice.h"

#include "state/OptimizationTourState.h"
#include "state/PubValue.h"

#include <QFile>

TestDevice::TestDevice(const QString &platformName, const QString &systemName)
    : m_platformName(platformName)
    , m_systemName(systemName)
{
    restart();
}

TestDevice::~TestDevice() = default;

Host TestDevice::hostIn(const QString &folder, const QString &systemName)
{
    const Host host{folder + "/storage", folder + "/documents", folder + "/cache", nullptr, folder + "/desktop",
                    systemName};
    QDir().mkpath(host.documentsFolder);
    QDir().mkpath(host.desktopFolder);
    return host;
}

void TestDevice::restart()
{
    // The old platform is destroyed before its successor is made on the same folders, so two never
    // have them open together.
    m_platform.reset();
    m_platform = Platform::fromName(m_platformName, hostIn(m_folder.path(), m_systemName));
    PubValue::resetProjectState();
    PubValue::NATIVE_SHARE_ACTIVE = false;
    OptimizationTourState::active = false;
}

namespace {

QString storeFile(const Platform &platform)
{
    return platform.storageFolder() + "/secure-store.bin";
}

} // namespace

void TestDevice::refuseStoreWrites()
{
    // Opened first, so that it holds what it read.
    m_platform->secureStore();
    const QString file = storeFile(*m_platform);
    if (!QFile::rename(file, file + ".held") || !QDir().mkdir(file))
        qFatal("the store could not be made to refuse");
}

void TestDevice::allowStoreWrites()
{
    const QString file = storeFile(*m_platform);
    // The folder has to go first: the held file needs that name back.
    if (!QDir().rmdir(file) || !QFile::rename(file + ".held", file))
        qFatal("the store could not be given back");
}
