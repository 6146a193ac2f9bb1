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

    // The user's own folders and keyring. The application's name must have been set.
    static Host system();
};
