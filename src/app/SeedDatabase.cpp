#include "SeedDatabase.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

const QString General = u"startup.error.database"_s;
const QString Damaged = u"startup.error.databaseDamaged"_s;
const QString ReadOnly = u"startup.error.readOnly"_s;
const QString NoSpace = u"startup.error.noSpace"_s;
// Below this the disk counts as full: a database, its journal and the settings file need more to go on.
constexpr qint64 FullBelow = 1 << 20;

// The primary result codes of the engine that tell a cause.
constexpr int SqlitePermission = 3, SqliteReadOnly = 8, SqliteCorrupt = 11, SqliteFull = 13, SqliteCantOpen = 14,
              SqliteNotADatabase = 26;

QString existingFolder(const QString &path)
{
    QDir folder = QFileInfo(path).absoluteDir();
    while (!folder.exists() && !folder.isRoot())
        folder.setPath(QFileInfo(folder.absolutePath()).absolutePath());
    return folder.absolutePath();
}

[[noreturn]] void fail(const QString &key, const QString &cause)
{
    qInfo().noquote() << "[Startup] the database cannot be opened:" << cause;
    throw Failure(key);
}

QString keyOf(const QSqlError &error, const QString &path)
{
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return Damaged;
    case SqliteFull:
        return NoSpace;
    case SqlitePermission:
    case SqliteReadOnly:
    case SqliteCantOpen:
        return SeedDatabase::writeFailure(path, ReadOnly);
    default:
        return SeedDatabase::writeFailure(path, General);
    }
}

} // namespace

namespace SeedDatabase {

void prepare(const QString &livePath, const QString &seedPath, const RestoreRecovery &recover)
{
    if (recover) {
        try {
            recover(livePath);
        } catch (const Failure &failure) {
            // A full disk or a folder that refuses writes says so; anything else is told as a roll-back that could
            // not be finished, its cause in the log only.
            qInfo().noquote() << "[Startup] the interrupted restore could not be rolled back:" << failure.message();
            throw Failure(failureKey(failure, livePath, u"backup.recoveryError"_s));
        }
    }
    if (QFileInfo::exists(livePath))
        return;
    try {
        AtomicFile::write(livePath, AtomicFile::read(seedPath));
    } catch (const Failure &failure) {
        qInfo().noquote() << "[Startup] the seed database could not be copied:" << failure.message();
        throw Failure(failureKey(failure, livePath, General));
    }
}

QString writeFailure(const QString &path, const QString &general)
{
    const QFileInfo file(path);
    const QFileInfo folder(existingFolder(path));
    // A file that cannot be written, or a folder where its journal cannot be made.
    if ((file.exists() && !file.isWritable()) || !folder.isWritable())
        return ReadOnly;
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.isReadOnly())
        return ReadOnly;
    if (storage.isValid() && storage.bytesAvailable() < FullBelow)
        return NoSpace;
    return general;
}

QString failureKey(const Failure &failure, const QString &path, const QString &general)
{
    switch (failure.cause()) {
    case Failure::Cause::NoSpace:
        return NoSpace;
    case Failure::Cause::ReadOnly:
        return ReadOnly;
    case Failure::Cause::Device:
    case Failure::Cause::Unknown:
        break;
    }
    return writeFailure(path, general);
}

void check(const QString &path)
{
    // QSQLITE would make a missing file; a database that vanished must not come back empty.
    if (!QFileInfo(path).isFile())
        fail(General, u"no file"_s);
    if (const QString cause = writeFailure(path, {}); cause == ReadOnly)
        fail(cause, u"not writable"_s);

    const QString name = u"check-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString key, cause;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        // Read and write, but never create. Only such a connection can roll back the journal of a commit that was
        // cut short; one that may only read refuses the file while that journal is there.
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setQuery(u"mode=rw"_s);
        database.setDatabaseName(url.toString(QUrl::FullyEncoded));
        database.setConnectOptions(u"QSQLITE_OPEN_URI"_s);
        if (!database.open()) {
            key = keyOf(database.lastError(), path);
            cause = database.lastError().text();
        } else if (QSqlQuery query(u"PRAGMA quick_check"_s, database); query.lastError().isValid()) {
            key = keyOf(query.lastError(), path);
            cause = query.lastError().text();
        } else if (!query.next() || query.value(0).toString() != u"ok") {
            key = Damaged;
            cause = query.value(0).toString();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!key.isEmpty())
        fail(key, cause);
}

} // namespace SeedDatabase
