#pragma once

#include <QString>

// The file moves of backups and restores. Each leaves a target whole or as it was, and is on the disk when it returns,
// so that a crash at any point finds complete files. Errors throw Failure.
namespace DatabaseBackupDisk {

// Puts a copy of source in place of target, replacing it at once.
void replaceWithCopy(const QString &source, const QString &target);
// Copies source to target, which must not exist: an existing file is never replaced.
void copyToNew(const QString &source, const QString &target);
// Makes the renames and removals inside the folder last.
void syncFolder(const QString &folder);
// Removes the engine's journal files beside a database file, which belong to the content being replaced.
void discardSideFiles(const QString &databaseFile);
// Removes the file, and its folder once that is empty. Errors are ignored.
void removeWithFolder(const QString &file);

} // namespace DatabaseBackupDisk
