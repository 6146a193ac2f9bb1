/*
 * Builds the archive front to back in one buffer. add() writes an entry's header and content at
 * once and notes what the directory will need; finish() appends the directory and the end record,
 * hands the buffer over and leaves the writer empty for another archive.
 */
#include "workbook/ZipWriter.h"

#include "workbook/Crc32.h"

namespace {

constexpr quint16 version = 20;
constexpr quint16 utf8Names = 0x0800;
constexpr quint16 date = 0x0021; // 1 January 1980; the time is 0

void u16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void u32(QByteArray &out, quint32 value)
{
    u16(out, quint16(value & 0xFFFF));
    u16(out, quint16(value >> 16));
}

// What the local and the central header share, from the version needed up to the extra field's length.
void common(QByteArray &out, quint32 crc, quint32 size, qsizetype nameLength)
{
    u16(out, version);
    u16(out, utf8Names);
    u16(out, 0); // stored
    u16(out, 0);
    u16(out, date);
    u32(out, crc);
    // Written twice, as packed and as unpacked size: a stored entry has the same for both.
    u32(out, size);
    u32(out, size);
    u16(out, quint16(nameLength));
    u16(out, 0);
}

} // namespace

void ZipWriter::add(const QByteArray &name, const QByteArray &content)
{
    // The offset is the buffer's length before the header is appended, so this must come first.
    const Entry entry{name, Crc32::of(content), quint32(content.size()), quint32(m_bytes.size())};
    m_bytes.reserve(m_bytes.size() + 30 + name.size() + content.size());
    u32(m_bytes, 0x04034B50);
    common(m_bytes, entry.crc, entry.size, name.size());
    m_bytes.append(name).append(content);
    m_entries.append(entry);
}

QByteArray ZipWriter::finish()
{
    const auto directory = quint32(m_bytes.size());
    for (const Entry &entry : std::as_const(m_entries)) {
        u32(m_bytes, 0x02014B50);
        // The central header has one more version field, for the program that made the entry,
        // before the shared part.
        u16(m_bytes, version);
        common(m_bytes, entry.crc, entry.size, entry.name.size());
        u16(m_bytes, 0); // comment
        u16(m_bytes, 0); // disk
        u16(m_bytes, 0); // internal attributes
        u32(m_bytes, 0); // external attributes
        u32(m_bytes, entry.offset);
        m_bytes.append(entry.name);
    }
    // Taken before the end record is appended, which does not count as directory.
    const auto directorySize = quint32(m_bytes.size()) - directory;
    u32(m_bytes, 0x06054B50);
    u16(m_bytes, 0);
    u16(m_bytes, 0);
    // Entries on this disk, then entries in all.
    u16(m_bytes, quint16(m_entries.size()));
    u16(m_bytes, quint16(m_entries.size()));
    u32(m_bytes, directorySize);
    u32(m_bytes, directory);
    u16(m_bytes, 0);
    m_entries.clear();
    return std::exchange(m_bytes, {});
}
