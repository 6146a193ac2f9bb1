#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes. A write leaves the old content or the new one, never a part. Errors throw Failure.
namespace AtomicFile {

enum class Access { Default, OwnerOnly };

QByteArray read(const QString &path);

// Creates missing folders. The bytes are on the disk before they get the file's name.
void write(const QString &path, const QByteArray &bytes, Access access = Access::Default);

} // namespace AtomicFile
