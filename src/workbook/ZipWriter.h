#pragma once

#include <QByteArray>
#include <QList>

// A ZIP archive of stored entries, built in memory: one disk, no compression, no extra fields, one fixed time stamp.
class ZipWriter
{
public:
    void add(const QByteArray &name, const QByteArray &content);
    QByteArray finish();

private:
    struct Entry
    {
        QByteArray name;
        quint32 crc = 0;
        quint32 size = 0;
        quint32 offset = 0;
    };

    QByteArray m_bytes;
    QList<Entry> m_entries;
};
