/*
 * Copies a snapshot of the database into a dated folder under the user's documents and lists the
 * backups found there. Saving and listing both finish within the call and answer through one of
 * two callbacks, or through neither once the object is disposed. A Failure thrown on the way is
 * logged with its detail, while the user gets one general storage message. The snapshot's path is
 * held in a member only for the length of a save.
 */
#include "files/DatabaseBackupFiles.h"

#include "core/Failure.h"
#include "files/DatabaseBackupDisk.h"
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

bool isBackupName(const QString &name)
{
    for (const QString &extension : {u".db"_s, u".sqlite"_s, u".sqlite3"_s}) {
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Walks the tree depth first and adds to one list shared by all levels, so the limit on entries
// holds for the whole tree and not per folder. The root has depth 0.
void collect(const QString &root, const QString &folder, QList<BackupEntry> &entries, int depth)
{
    if (depth > DatabaseBackupFiles::MaximumDepth || entries.size() >= DatabaseBackupFiles::MaximumEntries
        || QFileInfo(folder).isSymLink())
        return;
    const QFileInfoList listing
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : listing) {
        // Following links could lead out of the backup folder or round in a circle.
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            collect(root, info.absoluteFilePath(), entries, depth + 1);
        } else if (isBackupName(info.fileName())) {
            entries.append({info.absoluteFilePath(), QDir(root).relativeFilePath(info.absoluteFilePath()),
                            info.lastModified().toMSecsSinceEpoch(), info.size()});
        }
        // Checked after each item, because the recursive call may have filled the list as well.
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
    // Opening for writing empties an existing file, so the probe must have a name that nothing
    // uses yet.
    do {
        probe = QDir(folder).filePath(u".tavrin-access-%1-%2.tmp"_s.arg(QDateTime::currentMSecsSinceEpoch())
                                          .arg(QRandomGenerator::global()->bounded(1000000000)));
    } while (QFileInfo::exists(probe));
    QFile file(probe);
    const bool written = file.open(QIODevice::WriteOnly) && file.write("\1", 1) == 1;
    // Closed first, since Windows does not normally delete an open file. The removal also runs
    // after a failed write, so that no empty probe stays behind.
    file.close();
    if (file.exists())
        file.remove();
    if (!written)
        throw Failure(u"%1 cannot be written"_s.arg(folder));
}

} // namespace

// Dashes stand in for the slashes, which would split the name into folders, and for the colon,
// which Windows forbids in names. The time stops at minutes, so two backups within one minute
// share a folder.
QString DatabaseBackupFiles::dateFolder(const QDateTime &date)
{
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
    // An absolute path on iOS runs through the app's container and tells the user nothing, so a
    // readable label and the path below the database folder are shown instead.
    if (Platform::instance().isIOS())
        return I18n::t(u"duzova.pdfSaved.iosLocation"_s) + u" / Tavrin/database/"_s
            + QDir(databaseFolder()).relativeFilePath(file);
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

void DatabaseBackupFiles::saveSnapshot(const QString &snapshot, const Saved &onComplete, const Failed &onError,
                                       const QDateTime &at)
{
    if (m_disposed)
        return;
    m_snapshot = snapshot;
    QString target;
    try {
        target = ExportFileActions::freeName(exportDirectory(), u"database/%1/%2"_s.arg(dateFolder(at), FileName),
                                             u"db"_s);
        writeFile(target);
    } catch (const Failure &failure) {
        // Cleared before the callback on both ways out, so the callback can begin another save
        // without finding the old path.
        m_snapshot.clear();
        qDebug().noquote() << "[DatabaseBackup] backup failed:" << failure.message();
        onError(I18n::t(StorageError));
        return;
    }
    m_snapshot.clear();
    // Called outside the try block, so that a Failure thrown by the callback is not reported as a
    // failed backup.
    onComplete(target);
}

void DatabaseBackupFiles::writeFile(const QString &target) const
{
    if (!QFileInfo(m_snapshot).isFile())
        throw Failure(u"Missing database snapshot"_s);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw Failure(u"%1 cannot be made"_s.arg(QFileInfo(target).absolutePath()));
    DatabaseBackupDisk::copyToNew(m_snapshot, target);
    // Catches a copy that ended early; only the sizes are compared, the content is not read back.
    if (QFileInfo(target).size() != QFileInfo(m_snapshot).size())
        throw Failure(u"Incomplete database backup"_s);
}

void DatabaseBackupFiles::listBackups(const Listed &onComplete, const Failed &onError)
{
    if (m_disposed)
        return;
    QList<BackupEntry> entries;
    const QString folder = databaseFolder();
    try {
        // An unreadable folder would simply list as empty, so without this check the user would be
        // told that there are no backups.
        const QFileInfo documents(Platform::instance().documentsFolder());
        if (!documents.isDir() || !documents.isReadable())
            throw Failure(u"The documents folder cannot be read"_s);
        if (Platform::instance().isAndroid())
            probeWriteAccess(folder);
        // A missing folder is no error: before the first backup the answer is an empty list.
        if (QFileInfo(folder).isDir())
            collect(folder, folder, entries, 0);
    } catch (const Failure &failure) {
        qDebug().noquote() << "[DatabaseBackup] listing failed:" << failure.message();
        onError(I18n::t(StorageError));
        return;
    }
    // Newest first; backups with equal times keep the order in which the walk found them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BackupEntry &a, const BackupEntry &b) { return a.modified > b.modified; });
    onComplete(entries, folder);
}
