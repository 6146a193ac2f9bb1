#include "support/TestDevice.h"

#include "state/OptimizationTourState.h"
#include "state/PubValue.h"

TestDevice::TestDevice(const QString &platformName)
    : m_platformName(platformName)
{
    restart();
}

TestDevice::~TestDevice() = default;

Host TestDevice::hostIn(const QString &folder)
{
    const Host host{folder + "/storage", folder + "/documents", folder + "/cache", nullptr, folder + "/desktop"};
    QDir().mkpath(host.documentsFolder);
    QDir().mkpath(host.desktopFolder);
    return host;
}

void TestDevice::restart()
{
    m_platform.reset();
    m_platform = Platform::fromName(m_platformName, hostIn(m_folder.path()));
    PubValue::resetProjectState();
    PubValue::NATIVE_SHARE_ACTIVE = false;
    OptimizationTourState::active = false;
}
