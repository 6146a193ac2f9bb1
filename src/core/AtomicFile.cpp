#include "core/AtomicFile.h"

#include "core/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Below this a disk counts as full.
constexpr qint64 FullBelow = 1 << 20;

// The system's error number says what refused; without one, the disk is looked at.
Failure::Cause causeOf(int number, const QString &path)
{
    switch (number) {
    case ENOSPC:
    case EDQUOT:
        return Failure::Cause::NoSpace;
    case EROFS:
    case EACCES:
    case EPERM:
        return Failure::Cause::ReadOnly;
    case 0:
        break;
    default:
        return Failure::Cause::Device;
    }
    const QFileInfo file(path);
    const QStorageInfo storage(file.absolutePath());
    if ((file.exists() && !file.isWritable()) || (storage.isValid() && storage.isReadOnly()))
        return Failure::Cause::ReadOnly;
    if (storage.isValid() && storage.bytesAvailable() < FullBelow)
        return Failure::Cause::NoSpace;
    return Failure::Cause::Unknown;
}

// Called straight after the call that failed, while errno is still its.
[[noreturn]] void fail(const QFileDevice &file, int number)
{
    throw Failure(u"%1: %2"_s.arg(file.fileName(), file.errorString()), u"FileError"_s, number,
                  causeOf(number, file.fileName()));
}

} // namespace

QByteArray AtomicFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file, errno);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(file, errno);
    return bytes;
}

void AtomicFile::write(const QString &path, const QByteArray &bytes, Access access)
{
    QDir().mkpath(QFileInfo(path).absolutePath());

    // Unbuffered, because QSaveFile::commit() overlooks a failure of its own final flush.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file, errno);
    if (access == Access::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(file, errno);
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(file, errno);
}

void AtomicFile::writeThrough(const QString &path, const QString &copy, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(file, errno);
    if (file.write(bytes) != bytes.size() || ::fsync(file.handle()) != 0)
        fail(file, errno);
    file.close();
    // Unlike QFile::rename, it replaces the file that is there.
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0) {
        const int number = errno;
        throw Failure(u"%1: %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(number))), u"FileError"_s, number,
                      causeOf(number, path));
    }
}

void AtomicFile::removeLeftovers(const QString &path)
{
    const QFileInfo file(path);
    // The name that QSaveFile gives its copy: the file's own and six letters or digits.
    const QRegularExpression copy(u"\\A"_s + QRegularExpression::escape(file.fileName()) + u"\\.[A-Za-z0-9]{6}\\z"_s);
    QDir folder = file.absoluteDir();
    for (const QString &name :
         folder.entryList({file.fileName() + u".*"_s}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (copy.match(name).hasMatch() && !folder.remove(name))
            qWarning("[AtomicFile] a cut-off copy could not be removed");
    }
}
