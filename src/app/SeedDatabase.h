#pragma once

#include <QString>
#include <functional>

class Failure;

// Makes sure that the live database file exists before anything opens it. Errors throw Failure with a text key of the
// "startup.error" family that tells the cause found: no space, no permission, a damaged file, or none of these.
namespace SeedDatabase {

// Puts back a database that an interrupted restore left behind. Backups hand it in once they exist.
using RestoreRecovery = std::function<void(const QString &livePath)>;

// Copies the seed to the live path when no live file is there. The copy goes through a temporary file and a rename,
// so a start that is cut short leaves either no file or a whole one. A roll-back that fails for want of space or of
// the right to write is told by that cause.
void prepare(const QString &livePath, const QString &seedPath, const RestoreRecovery &recover = {});

// Throws unless the file is a database that can be read and written. The check writes when it must: a commit that
// was cut short is rolled back from its journal here, as any connection that may write would do.
void check(const QString &path);

// Why a file, or a file to be made, could not be written: "startup.error.readOnly", "startup.error.noSpace", or the
// given general key when neither holds.
QString writeFailure(const QString &path, const QString &general);

// The key for a failure to write the file: the cause that the failure names where it names one, else what the file
// and its disk show, else the given general key.
QString failureKey(const Failure &failure, const QString &path, const QString &general);

} // namespace SeedDatabase
