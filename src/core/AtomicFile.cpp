#include "core/AtomicFile.h"

#include "core/Failure.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const QFileDevice &file)
{
    throw Failure(u"%1: %2"_s.arg(file.fileName(), file.errorString()), u"FileError"_s, int(file.error()));
}

} // namespace

QByteArray AtomicFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(file);
    return bytes;
}

void AtomicFile::write(const QString &path, const QByteArray &bytes, Access access)
{
    QDir().mkpath(QFileInfo(path).absolutePath());

    // Unbuffered, because QSaveFile::commit() overlooks a failure of its own final flush.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file);
    if (access == Access::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(file);
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(file);
}
