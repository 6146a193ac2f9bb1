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
    // Where a desktop user puts a photo for the editor to read.
    QString desktopFolder;

    // The user's own folders and keyring. The application's name must have been set.
    static Host system();
};
