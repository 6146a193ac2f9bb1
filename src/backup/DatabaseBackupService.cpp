#include "backup/DatabaseBackupService.h"

#include "backup/DatabaseBackupContent.h"
#include "backup/DatabaseBackupDisk.h"
#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "data/DbTransaction.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Invalid = u"backup.invalidDatabase"_s;
const QString RecoveryError = u"backup.recoveryError"_s;
const QString InvalidMarker = u"Invalid restore marker"_s;
constexpr qint64 MinimumSize = 100;
constexpr qint64 MaximumMarkerSize = 4096;
constexpr int RequiredRowBytes = 64 * 1024 * 1024;
int s_checks = 0;

struct RequiredTable
{
    QString name;
    QString columns;
};

const QList<RequiredTable> RequiredTables{
    {u"Products"_s, u"id, name, price, isRotate, type, width, height"_s},
    {u"Orders"_s, u"id, name, date, showLabel, typeOptimal"_s},
    {u"Order_details"_s, u"id, count, width, height, label, isEnable, isSheet, orderId, productId, typeRotate"_s},
    {u"Store"_s, u"id, width, height, count, productId"_s},
    {u"Settings"_s, u"fixed_top, fixed_bottom, fixed_left, fixed_right, unit"_s},
};

bool runs(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        return false;
    while (query.next()) {}
    return true;
}

bool isIntact(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The check reads what is stored and computes nothing that the file's schema defines: a generated column is
    // worked out on every read, and can be made to take gigabytes and seconds per row. The program declares none; a
    // file that does is refused before its rows are looked at.
    if (!query.exec(u"PRAGMA trusted_schema = OFF"_s)
        || !query.exec(uR"(SELECT EXISTS (SELECT 1 FROM sqlite_master AS entry, pragma_table_xinfo(entry.name) AS column
            WHERE entry.type = 'table' AND column.hidden IN (2, 3)))"_s)
        || !query.next() || query.value(0).toBool())
        return false;
    if (!query.exec(u"PRAGMA quick_check"_s) || !query.next() || query.value(0).toString() != u"ok" || query.next())
        return false;
    if (!query.exec(u"SELECT lower(name) FROM sqlite_master WHERE type = 'table'"_s))
        return false;
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    // Their rows hold names, labels and numbers, a few hundred bytes, older pieces' labels a few megabytes at most:
    // a larger row is refused before it is read whole.
    DatabaseBackupContent::limitValues(db, RequiredRowBytes);
    for (const RequiredTable &table : RequiredTables) {
        if (!tables.contains(table.name.toLower())
            || !runs(query, u"SELECT %1 FROM %2 LIMIT 1"_s.arg(table.columns, table.name))
            || !runs(query, u"SELECT COUNT(*) AS count FROM %1"_s.arg(table.name)))
            return false;
    }
    return true;
}

// A journal or a log beside a database holds part of its content: a rollback journal with a header undoes a change
// that was never committed, a log with frames holds committed changes. The file alone is not the database then.
QString unfinishedSideFile(const QString &file)
{
    QFile journal(file + u"-journal"_s);
    if (journal.exists()) {
        if (!journal.open(QIODevice::ReadOnly))
            return journal.fileName();
        const QByteArray header = journal.read(8);
        if (header.count('\0') != header.size())
            return journal.fileName();
    }
    // The log's header alone, 32 bytes, holds no change.
    const QFileInfo log(file + u"-wal"_s);
    if (log.exists() && log.size() > 32)
        return log.filePath();
    return {};
}

QString beside(const QString &live, const QString &name)
{
    return QFileInfo(live).absoluteDir().filePath(name);
}

// Work folders lie beside the live file, where the next start finds what a killed process left of them.
const QString WorkFolders = u"restore-work-"_s;

std::unique_ptr<QTemporaryDir> freshFolder(const QString &live)
{
    auto folder = std::make_unique<QTemporaryDir>(beside(live, WorkFolders + u"XXXXXX"_s));
    if (!folder->isValid())
        throw Failure(u"No temporary folder: %1"_s.arg(folder->errorString()));
    return folder;
}

void writeMarker(const QString &live)
{
    const QJsonObject marker{{u"database"_s, QFileInfo(live).fileName()},
                             {u"previous"_s, DatabaseBackupService::PreviousName}};
    AtomicFile::write(beside(live, DatabaseBackupService::MarkerName), QJsonDocument(marker).toJson());
    DatabaseBackupDisk::syncFolder(QFileInfo(live).absolutePath());
}

void removeMarker(const QString &live)
{
    QFile marker(beside(live, DatabaseBackupService::MarkerName));
    if (marker.exists() && !marker.remove())
        throw Failure(u"%1: %2"_s.arg(marker.fileName(), marker.errorString()), u"FileError"_s, int(marker.error()));
    DatabaseBackupDisk::syncFolder(QFileInfo(live).absolutePath());
}

void closeShared(const QString &live)
{
    if (DbTransaction::hasInstance() && DbTransaction::getInstance().dbFile() == live)
        DbTransaction::getInstance().closeDb();
}

DbTransaction &openShared(const QString &live)
{
    DbTransaction::setInstance(std::make_unique<DbTransaction>(live));
    return DbTransaction::getInstance();
}

void replay(const QString &live)
{
    const QString markerFile = beside(live, DatabaseBackupService::MarkerName);
    if (!QFileInfo::exists(markerFile))
        return;
    if (QFileInfo(markerFile).size() > MaximumMarkerSize)
        throw Failure(InvalidMarker);
    QJsonParseError error;
    const QJsonDocument marker = QJsonDocument::fromJson(AtomicFile::read(markerFile), &error);
    if (error.error != QJsonParseError::NoError)
        throw Failure(u"%1: %2"_s.arg(markerFile, error.errorString()), u"JsonParseError"_s, int(error.error));
    // Only these names, so that a marker can never make the roll-back copy any other file.
    if (marker.object().value(u"database"_s) != QFileInfo(live).fileName()
        || marker.object().value(u"previous"_s) != DatabaseBackupService::PreviousName)
        throw Failure(InvalidMarker);
    const QString previous = beside(live, DatabaseBackupService::PreviousName);
    DatabaseBackupService::validate(previous);
    DatabaseBackupDisk::discardSideFiles(live);
    DatabaseBackupDisk::replaceWithCopy(previous, live);
    removeMarker(live);
}

// What a restore or a snapshot that was killed leaves beside the live file: work folders with their copies, and the
// unfinished files of whole-file writes, named after their target and six random characters.
void removeLeftovers(const QString &live)
{
    QDir folder = QFileInfo(live).absoluteDir();
    for (const QString &work : folder.entryList({WorkFolders + u"*"_s}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(folder.filePath(work)).removeRecursively();
    const QStringList unfinished{QFileInfo(live).fileName() + u".??????"_s,
                                 DatabaseBackupService::PreviousName + u".??????"_s,
                                 DatabaseBackupService::MarkerName + u".??????"_s};
    for (const QString &file : folder.entryList(unfinished, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(file));
}

} // namespace

DatabaseBackupService::DatabaseBackupService(DbTransaction &database)
    : m_database(&database)
{
}

void DatabaseBackupService::validate(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists() || info.isDir() || info.size() < MinimumSize)
        throw Failure(Invalid);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Failure(u"%1: %2"_s.arg(file, in.errorString()), u"FileError"_s, int(in.error()));
    const QByteArray header = in.read(16);
    if (in.error() != QFileDevice::NoError)
        throw Failure(u"%1: %2"_s.arg(file, in.errorString()), u"FileError"_s, int(in.error()));
    in.close();
    if (header != QByteArray("SQLite format 3\0", 16))
        throw Failure(Invalid);

    // A connection of its own that cannot write, so that checking never changes the file.
    const QString name = u"tavrin-check-%1"_s.arg(++s_checks);
    bool intact = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(u"mode=ro"_s);
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"_s);
        intact = db.open() && isIntact(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!intact)
        throw Failure(Invalid);
}

QString DatabaseBackupService::createSnapshot()
{
    std::unique_ptr<QTemporaryDir> folder = freshFolder(m_database->dbFile());
    const QString target = folder->filePath(QFileInfo(m_database->dbFile()).fileName());
    m_database->snapshotTo(target);
    validate(target);
    folder->setAutoRemove(false);
    return target;
}

void DatabaseBackupService::removeSnapshot(const QString &snapshot)
{
    DatabaseBackupDisk::removeWithFolder(snapshot);
}

DbTransaction &DatabaseBackupService::restore(const QString &file, const std::function<void()> &beforeReplace)
{
    const std::unique_ptr<QTemporaryDir> folder = freshFolder(m_database->dbFile());
    const QString incoming = folder->filePath(u"incoming.db"_s);
    if (!QFileInfo(file).isFile())
        throw Failure(Invalid);
    if (const QString side = unfinishedSideFile(file); !side.isEmpty()) {
        qDebug().noquote() << "[DatabaseBackup] backup refused: its content is not whole without its"
                           << (side.endsWith(u"-wal"_s) ? "log" : "journal");
        throw Failure(Invalid);
    }
    QFile chosen(file);
    if (!chosen.copy(incoming))
        throw Failure(u"%1: %2"_s.arg(file, chosen.errorString()), u"FileError"_s, int(chosen.error()));
    validate(incoming);
    const QString known = folder->filePath(u"known.db"_s);
    DatabaseBackupContent::copyKnown(incoming, known);
    passed(Step::Validated);
    if (beforeReplace)
        beforeReplace();

    // The previous content is whole on the disk, under its own name, before the marker names it.
    const QString live = m_database->dbFile();
    const QString previous = beside(live, PreviousName);
    const QString taken = folder->filePath(u"previous.db"_s);
    m_database->snapshotTo(taken);
    DatabaseBackupDisk::replaceWithCopy(taken, previous);
    passed(Step::PreviousSaved);
    try {
        writeMarker(live);
    } catch (...) {
        QFile::remove(beside(live, MarkerName));
        throw;
    }

    try {
        passed(Step::MarkerWritten);
        m_database->closeDb();
        closeShared(live);
        passed(Step::LiveClosed);
        DatabaseBackupDisk::discardSideFiles(live);
        DatabaseBackupDisk::replaceWithCopy(known, live);
        passed(Step::LiveReplaced);
        m_database = &openShared(live);
        passed(Step::Reopened);
        removeMarker(live);
        passed(Step::MarkerRemoved);
    } catch (...) {
        rollBack(live, previous);
        throw;
    }
    return *m_database;
}

void DatabaseBackupService::rollBack(const QString &live, const QString &previous)
{
    m_database->closeDb();
    closeShared(live);
    DatabaseBackupDisk::discardSideFiles(live);
    DatabaseBackupDisk::replaceWithCopy(previous, live);
    passed(Step::RollbackPreviousPutBack);
    m_database = &openShared(live);
    passed(Step::RollbackReopened);
    removeMarker(live);
}

void DatabaseBackupService::recoverInterruptedRestore(const QString &liveFile)
{
    replay(liveFile);
    // Settled: nothing of an earlier restore is needed any more but the previous copy, which the next one replaces.
    removeLeftovers(liveFile);
}

bool DatabaseBackupService::restorePending(const QString &liveFile)
{
    return QFileInfo::exists(beside(liveFile, MarkerName));
}

DbTransaction &DatabaseBackupService::reopenShared()
{
    const QString live
        = DbTransaction::hasInstance() ? DbTransaction::getInstance().dbFile() : DbTransaction::liveFile();
    if (DbTransaction::hasInstance() && DbTransaction::getInstance().isOpen() && !restorePending(live))
        return DbTransaction::getInstance();
    DbTransaction::setInstance(nullptr);
    try {
        recoverInterruptedRestore(live);
        return openShared(live);
    } catch (const Failure &failure) {
        qDebug().noquote() << "[DatabaseBackup] reopening failed:" << faultOf(failure);
        throw Failure(RecoveryError);
    }
}

QString DatabaseBackupService::faultOf(const std::exception &error)
{
    return ::faultOf(error);
}

void DatabaseBackupService::passed(Step step) const
{
    if (m_hook)
        m_hook(step);
}
