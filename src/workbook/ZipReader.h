#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Reads entries of a ZIP archive from outside. Every size, count and offset is tested before it is used, and each
// entry is checked against its CRC-32. Every fault throws Failure("invalid").
class ZipReader
{
public:
    static constexpr qsizetype maxArchive = 20 * 1024 * 1024;
    static constexpr int maxEntries = 2000;
    static constexpr qint64 maxEntry = 16 * 1024 * 1024;
    static constexpr qint64 maxTotal = 64 * 1024 * 1024;
    // Above this size an entry may not be packed more than maxRatio times.
    static constexpr qint64 ratioFloor = 1024 * 1024;
    static constexpr qint64 maxRatio = 200;

    // Reads the central directory of one disk.
    explicit ZipReader(QByteArray bytes);

    bool contains(const QString &name) const { return m_entries.contains(name); }
    // The size that the central directory declares for the entry, which reading it holds it to; -1 without one.
    qint64 size(const QString &name) const { return m_entries.value(name, Entry{0, -1}).size; }
    // The entry's content, stored or raw DEFLATE, of exactly the declared size and checksum.
    QByteArray read(const QString &name) const;

private:
    struct Entry
    {
        qint64 offset = 0;
        qint64 size = 0;
        qint64 packedSize = 0;
        quint16 method = 0;
        quint32 crc = 0;
    };

    QByteArray m_bytes;
    QHash<QString, Entry> m_entries;
};
