#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes. A write leaves the old content or the new one, never a part. Errors throw Failure.
namespace AtomicFile {

enum class Access { Default, OwnerOnly };

QByteArray read(const QString &path);

// Creates missing folders. The bytes are on the disk before they get the file's name.
void write(const QString &path, const QByteArray &bytes, Access access = Access::Default);

// The same through a copy of the caller's naming beside it, which then replaces the file in one rename: a copy that a
// cut-off write left is simply written over by the next.
void writeThrough(const QString &path, const QString &copy, const QByteArray &bytes);

// Removes the copies that writes of the file left beside it when they were cut off before their rename: such a
// copy holds the whole content, which may be secret. Call it while nothing writes the file.
void removeLeftovers(const QString &path);

} // namespace AtomicFile
