#pragma once

#include <QString>
#include <memory>

class Keyring;

// What a platform borrows from the computer that it runs on. Tests hand in a host of their own.
struct Host
{
    QString storageFolder;
    QString documentsFolder;
    QString cacheFolder;
    std::shared_ptr<Keyring> keyring;
    // Where a Windows user puts a photo for the editor to read.
    QString desktopFolder;
    // The system's own name, as "Windows 11 Version 23H2" or "Debian GNU/Linux 12 (bookworm)".
    QString systemName;

    // The user's own folders, keyring and system. The application's name must have been set.
    static Host system();
};
