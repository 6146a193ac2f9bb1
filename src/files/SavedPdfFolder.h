#pragma once

#include <QString>

// Opens the folder of a saved file in the system's file manager, on each platform its own way.
class SavedPdfFolder
{
public:
    SavedPdfFolder() = delete;

    // True only when the folder exists and the system took the request.
    static bool open(const QString &folder, bool iOS, bool android);
    // The Files application's address of a folder in the documents.
    static QString iosFolderURL(const QString &path);
    // Android's view request for the folder's document; false when the path maps to none or nothing took it.
    static bool viewOnAndroid(const QString &path);
    // The external-storage document id of a path, "" where there is none.
    static QString androidDocumentURI(const QString &path);
};
