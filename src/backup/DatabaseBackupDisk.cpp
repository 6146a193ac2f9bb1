/*
 * Copies files through a temporary neighbour and a rename, so that the target never shows half a
 * copy. copyToNew builds on replaceWithCopy under a side name, and both end in syncFolder, because
 * on Unix a rename is sure to outlast a power cut only once its folder is synced.
 */
#include "backup/DatabaseBackupDisk.h"

#include "core/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 Chunk = 1 << 20;

[[noreturn]] void fail(const QFileDevice &file)
{
    throw Failure(u"%1: %2"_s.arg(file.fileName(), file.errorString()), u"FileError"_s, int(file.error()));
}

} // namespace

void DatabaseBackupDisk::replaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(in);
    // QSaveFile writes beside the target and renames only a complete file that is on the disk.
    QSaveFile out(target);
    // With the fallback on, a folder that refuses the temporary file would have the target
    // overwritten in place, and a crash could leave it cut short.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        fail(out);
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(Chunk);
        if (in.error() != QFileDevice::NoError)
            fail(in);
        if (out.write(bytes) != bytes.size())
            fail(out);
    }
    if (!out.commit())
        fail(out);
    if (QFileInfo(target).size() != in.size())
        throw Failure(u"%1 was not copied whole"_s.arg(target));
    syncFolder(QFileInfo(target).absolutePath());
}

void DatabaseBackupDisk::copyToNew(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw Failure(u"%1 exists"_s.arg(target));
    // Under a name that no listing takes for a backup until it is whole; the rename then never replaces a file.
    const QString partial = target + u".partial"_s;
    replaceWithCopy(source, partial);
    // QFile::rename refuses an existing target, so a file that appeared since the check above
    // survives. A partial file left by a crash is replaced by the next copy to the same name.
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw Failure(u"%1 could not be created"_s.arg(target));
    }
    syncFolder(QFileInfo(target).absolutePath());
}

void DatabaseBackupDisk::syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        throw Failure(u"%1 cannot be opened"_s.arg(folder));
    // Keeps the result so that the descriptor is closed before the throw.
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!synced)
        throw Failure(u"%1 cannot be synced"_s.arg(folder));
#else
    Q_UNUSED(folder);
#endif
}

void DatabaseBackupDisk::discardSideFiles(const QString &databaseFile)
{
    // For data.db these are data.db-journal, data.db-wal and data.db-shm. SQLite could apply a
    // leftover journal to the new content and damage it.
    for (const QString &suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s}) {
        QFile side(databaseFile + suffix);
        if (side.exists() && !side.remove())
            fail(side);
    }
}

void DatabaseBackupDisk::removeWithFolder(const QString &file)
{
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    QFile::remove(file);
    QDir().rmdir(info.absolutePath());
}
