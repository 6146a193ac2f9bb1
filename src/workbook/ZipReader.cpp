/*
 * Takes an archive apart from its end: the constructor finds the end record, walks the central
 * directory that it points to and keeps each entry's place, sizes and checksum by name, without
 * unpacking anything. read() then goes to the entry's local header, unpacks the data and tests the
 * result, anew at each call. Sizes and offsets are held in qint64, so sums of 32-bit fields cannot
 * wrap before they are compared.
 */
#include "workbook/ZipReader.h"

#include "core/Failure.h"
#include "workbook/Crc32.h"

#include <zlib.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 endRecordSize = 22;
constexpr qint64 centralHeaderSize = 46;
constexpr qint64 localHeaderSize = 30;

[[noreturn]] void invalid()
{
    throw Failure(u"invalid"_s);
}

// Little-endian on every machine, and free of alignment needs. The bounds are not tested here: the
// caller must know that the bytes are there.
quint16 u16(const QByteArray &bytes, qint64 at)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    return quint16(data[0] | data[1] << 8);
}

quint32 u32(const QByteArray &bytes, qint64 at)
{
    return u16(bytes, at) | quint32(u16(bytes, at + 2)) << 16;
}

// Raw DEFLATE into exactly `size` bytes: more output, or a stream that ends early, is a fault.
QByteArray inflated(const char *data, qint64 packedSize, qint64 size)
{
    // The spare byte lets a stream with more than the declared output show itself, and gives an
    // empty entry a buffer.
    QByteArray out(size + 1, Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits mean a bare stream without zlib's header and checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        invalid();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(packedSize);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const qint64 produced = qint64(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced != size)
        invalid();
    out.truncate(size);
    return out;
}

} // namespace

ZipReader::ZipReader(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const qint64 length = m_bytes.size();
    if (length < endRecordSize || length > maxArchive)
        invalid();

    // The end record is the last one whose comment reaches exactly to the end of the archive.
    qint64 end = -1;
    // A comment's length is a 16-bit field, so the record starts at most 65535 bytes before its
    // latest possible place.
    for (qint64 at = length - endRecordSize; at >= qMax<qint64>(0, length - endRecordSize - 0xFFFF); --at) {
        if (u32(m_bytes, at) == 0x06054B50 && at + endRecordSize + u16(m_bytes, at + 20) == length) {
            end = at;
            break;
        }
    }
    if (end < 0)
        invalid();

    const quint16 entries = u16(m_bytes, end + 8);
    // Both disk numbers must be 0, and the entries on this disk must be all there are.
    if (u16(m_bytes, end + 4) != 0 || u16(m_bytes, end + 6) != 0 || entries != u16(m_bytes, end + 10)
        || entries > maxEntries)
        invalid();
    const qint64 directorySize = u32(m_bytes, end + 12);
    qint64 at = u32(m_bytes, end + 16);
    if (at + directorySize > end)
        invalid();

    qint64 total = 0;
    m_entries.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        if (at + centralHeaderSize > end || u32(m_bytes, at) != 0x02014B50)
            invalid();
        Entry entry;
        const quint16 flags = u16(m_bytes, at + 8);
        entry.method = u16(m_bytes, at + 10);
        entry.crc = u32(m_bytes, at + 16);
        entry.packedSize = u32(m_bytes, at + 20);
        entry.size = u32(m_bytes, at + 24);
        const quint16 nameLength = u16(m_bytes, at + 28);
        const qint64 next = at + centralHeaderSize + nameLength + u16(m_bytes, at + 30) + u16(m_bytes, at + 32);
        entry.offset = u32(m_bytes, at + 42);
        // Testing next first covers the name read below. Flag bit 0 marks encryption. By the
        // ratio, an entry of 2 MiB needs at least 10486 packed bytes; multiplying instead of
        // dividing also handles a packed size of 0.
        if (next > end || (flags & 1) || entry.size > maxEntry
            || (entry.size > ratioFloor && entry.size > maxRatio * entry.packedSize))
            invalid();
        const QString name = QString::fromUtf8(m_bytes.constData() + at + centralHeaderSize, nameLength);
        // Inserting a second entry of the same name would silently replace the first.
        if (m_entries.contains(name))
            invalid();
        m_entries.insert(name, entry);
        total += entry.size;
        if (total > maxTotal)
            invalid();
        at = next;
    }
}

QByteArray ZipReader::read(const QString &name) const
{
    const auto found = m_entries.constFind(name);
    if (found == m_entries.cend())
        invalid();
    const Entry &entry = *found;
    const qint64 length = m_bytes.size();
    // The offset has not been tested before this point; the constructor only stores it.
    if (entry.offset + localHeaderSize > length || u32(m_bytes, entry.offset) != 0x04034B50)
        invalid();
    // The local header's own name and extra field decide where the data starts.
    const qint64 start
        = entry.offset + localHeaderSize + u16(m_bytes, entry.offset + 26) + u16(m_bytes, entry.offset + 28);
    if (start + entry.packedSize > length)
        invalid();

    QByteArray content;
    if (entry.method == 8)
        content = inflated(m_bytes.constData() + start, entry.packedSize, entry.size);
    else if (entry.method == 0)
        content = m_bytes.mid(start, entry.packedSize);
    else
        invalid();
    // For a stored entry this is also where the packed and the declared size are held to be equal.
    if (content.size() != entry.size || Crc32::of(content) != entry.crc)
        invalid();
    return content;
}
