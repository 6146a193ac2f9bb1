#pragma once

#include "platform/simulated/SimulatedPlatform.h"

#include <QTemporaryDir>

// A platform on empty temporary folders and without a keyring, with the shared state at its defaults.
class TestDevice
{
public:
    // System names of the computer, which is a Linux one unless told otherwise.
    static inline const QString Linux = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    static inline const QString Windows = QStringLiteral("Windows 11 Version 23H2");

    // Takes a name that TAVRIN_PLATFORM may hold, and the computer's system name.
    explicit TestDevice(const QString &platformName = {}, const QString &systemName = Linux);
    ~TestDevice();

    // For a program that makes its own platform.
    static Host hostIn(const QString &folder, const QString &systemName = Linux);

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
    QString m_systemName;
    QTemporaryDir m_folder;
    std::unique_ptr<Platform> m_platform;
};
