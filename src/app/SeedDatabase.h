#pragma once

#include <QString>
#include <functional>

// Makes sure that the live database file exists before anything opens it. Errors throw Failure with a text key.
namespace SeedDatabase {

// Puts back a database that an interrupted restore left behind. Backups hand it in once they exist.
using RestoreRecovery = std::function<void(const QString &livePath)>;

// Copies the seed to the live path when no live file is there. The copy goes through a temporary file and a rename,
// so a start that is cut short leaves either no file or a whole one.
void prepare(const QString &livePath, const QString &seedPath, const RestoreRecovery &recover = {});

// Throws unless the file is a database that can be read and written.
void check(const QString &path);

} // namespace SeedDatabase
