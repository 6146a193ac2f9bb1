#pragma once

#include "platform/simulated/SimulatedPlatform.h"

#include <QTemporaryDir>

// A platform on empty temporary folders and without a keyring, with the shared state at its defaults.
class TestDevice
{
public:
    // Takes a name that TAVRIN_PLATFORM may hold.
    explicit TestDevice(const QString &platformName = {});
    ~TestDevice();

    // For a program that makes its own platform.
    static Host hostIn(const QString &folder);

    Platform &platform() const { return *m_platform; }
    SimulatedPlatform &phone() const { return dynamic_cast<SimulatedPlatform &>(*m_platform); }

    // Forgets everything but the files.
    void restart();

    // The encrypted store refuses every write, as a full disk would, and goes on reading what it held: a folder
    // stands where its file should be, which stops root as well. allowStoreWrites() puts the file back.
    void refuseStoreWrites();
    void allowStoreWrites();

private:
    QString m_platformName;
    QTemporaryDir m_folder;
    std::unique_ptr<Platform> m_platform;
};
