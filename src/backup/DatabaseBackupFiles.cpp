/*
 * Stores and finds backups below the documents folder, with one Storage object doing the work. A
 * save gives it the snapshot's path and a dated relative name, and its writeFile copies the file.
 * A listing is a function run through accessStorage that fills m_listed and returns the folder;
 * the completion callback then moves the entries out. Failures inside either are thrown as
 * Failure.
 */
#include "backup/DatabaseBackupFiles.h"

#include "backup/DatabaseBackupDisk.h"
#include "core/Failure.h"
#include "files/ExportFileActions.h"
#include "localization/I18n.h"
#include "localization/PersianCalenderNuv.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString StorageError = u"backup.storageError"_s;
const QString FileName = u"tavrin.db"_s;

// Compares the end of the name without regard to case: OLD.DB counts, while tavrin.db.partial, a
// copy not yet whole, does not.
bool isBackupName(const QString &name)
{
    for (const QString &extension : {u".db"_s, u".sqlite"_s, u".sqlite3"_s}) {
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Depth 0 is the backup folder itself, so with a MaximumDepth of 5 a folder five levels down is
// still read and one six levels down is not. Links are skipped, as one could lead outside the
// folder or round in a circle. The entry limit covers the whole walk, because all levels append to
// one list.
void collect(const QString &root, const QString &folder, QList<BackupEntry> &entries, int depth)
{
    if (depth > DatabaseBackupFiles::MaximumDepth || entries.size() >= DatabaseBackupFiles::MaximumEntries
        || QFileInfo(folder).isSymLink())
        return;
    const QFileInfoList listing
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : listing) {
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            collect(root, info.absoluteFilePath(), entries, depth + 1);
        } else if (isBackupName(info.fileName())) {
            entries.append({info.absoluteFilePath(), QDir(root).relativeFilePath(info.absoluteFilePath()),
                            info.lastModified().toMSecsSinceEpoch(), info.size()});
        }
        // Tested after each item, since the call for a subfolder may have filled the list.
        if (entries.size() >= DatabaseBackupFiles::MaximumEntries)
            return;
    }
}

// Android may list a folder that it refuses to write to; a byte written and removed tells.
void probeWriteAccess(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw Failure(u"%1 cannot be made"_s.arg(folder));
    QString probe;
    // Draws a new name until one is free, so that the probe does not overwrite and then remove a
    // file of the user.
    do {
        probe = QDir(folder).filePath(u".tavrin-access-%1-%2.tmp"_s.arg(QDateTime::currentMSecsSinceEpoch())
                                          .arg(QRandomGenerator::global()->bounded(1000000000)));
    } while (QFileInfo::exists(probe));
    QFile file(probe);
    // Holds the outcome until the probe is closed and removed, since a failed write may leave an
    // empty file behind.
    const bool written = file.open(QIODevice::WriteOnly) && file.write("\1", 1) == 1;
    file.close();
    if (file.exists())
        file.remove();
    if (!written)
        throw Failure(u"%1 cannot be written"_s.arg(folder));
}

} // namespace

QString DatabaseBackupFiles::dateFolder(const QDateTime &date)
{
    // The slashes of a Persian date would split the name into nested folders.
    const QString day = I18n::currentLocale() == u"fa"
        ? PersianCalenderNuv::PersianCalenderNuv1(date).replace(u'/', u'-')
        : date.toString(u"yyyy-MM-dd"_s);
    return day + u'_' + date.toString(u"HH-mm"_s);
}

QString DatabaseBackupFiles::exportDirectory()
{
    return QDir(Platform::instance().documentsFolder()).filePath(u"Tavrin"_s);
}

QString DatabaseBackupFiles::databaseFolder()
{
    return QDir(exportDirectory()).filePath(u"database"_s);
}

QString DatabaseBackupFiles::savedLocation(const QString &file)
{
    if (Platform::instance().isIOS())
        return I18n::t(u"duzova.pdfSaved.iosLocation"_s) + u" / Tavrin/database/"_s
            + QDir(databaseFolder()).relativeFilePath(file);
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

// The backup folder on every platform; a save copies the snapshot file whose path it is given in place of bytes.
class DatabaseBackupFiles::Storage : public ExportFileActions
{
public:
    Storage()
        : ExportFileActions({u"db"_s, u"application/octet-stream"_s, u"Database"_s, u"backup.title"_s, StorageError,
                             u"backup.permissionDenied"_s, false})
    {
    }

    QString exportDirectory() const override { return DatabaseBackupFiles::exportDirectory(); }

    // The bytes are the snapshot's path in UTF-8, as saveSnapshot encodes it, so the database is
    // copied from disk to disk and not held in memory whole.
    void writeFile(const QString &target, const QByteArray &snapshotPath) const override
    {
        const QString snapshot = QString::fromUtf8(snapshotPath);
        if (!QFileInfo(snapshot).isFile())
            throw Failure(u"Missing database snapshot"_s);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw Failure(u"%1 cannot be made"_s.arg(QFileInfo(target).absolutePath()));
        DatabaseBackupDisk::copyToNew(snapshot, target);
        if (QFileInfo(target).size() != QFileInfo(snapshot).size())
            throw Failure(u"Incomplete database backup"_s);
    }
};

DatabaseBackupFiles::DatabaseBackupFiles()
    : m_storage(std::make_unique<Storage>())
{
}

DatabaseBackupFiles::~DatabaseBackupFiles() = default;

void DatabaseBackupFiles::dispose()
{
    m_storage->dispose();
}

void DatabaseBackupFiles::saveSnapshot(const QString &snapshot, const Saved &onComplete, const Failed &onError,
                                       const QDateTime &at)
{
    // An empty path is an error, but it is reported only when the storage is free to take a call:
    // after dispose, or while another is pending, the caller hears nothing.
    if (snapshot.isEmpty()) {
        if (!m_storage->isDisposed() && !m_storage->isPending())
            onError(I18n::t(StorageError));
        return;
    }
    m_storage->save(snapshot.toUtf8(), u"database/%1/%2"_s.arg(dateFolder(at), FileName), onComplete, onError);
}

void DatabaseBackupFiles::listBackups(const Listed &onComplete, const Failed &onError)
{
    const QString folder = databaseFolder();
    const auto list = [this, folder] {
        // A repeated run must not add to the entries of the one before.
        m_listed.clear();
        // An unreadable documents folder is an error, while a missing backup folder gives an empty
        // list.
        const QFileInfo documents(Platform::instance().documentsFolder());
        if (!documents.isDir() || !documents.isReadable())
            throw Failure(u"The documents folder cannot be read"_s);
        if (Platform::instance().isAndroid())
            probeWriteAccess(folder);
        if (QFileInfo(folder).isDir())
            collect(folder, folder, m_listed, 0);
        // Stable, so backups with the same time keep the order in which the walk found them.
        std::stable_sort(m_listed.begin(), m_listed.end(),
                         [](const BackupEntry &a, const BackupEntry &b) { return a.modified > b.modified; });
        return folder;
    };
    m_storage->accessStorage(
        list, u"database"_s,
        [this, onComplete](const QString &listed) { onComplete(std::exchange(m_listed, {}), listed); }, onError);
}
