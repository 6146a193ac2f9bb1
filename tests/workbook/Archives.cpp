/*
 * Writes ZIP archives byte by byte for tests. Archive::bytes puts each entry's header, name and
 * data into one buffer while a second gathers the directory records, which follow the last entry
 * and precede the closing record. workbookArchive fills an Archive with spreadsheet parts, and
 * sheetArchive wraps sheet XML and hands it on. Declared values come from the content or data
 * unless an entry overrides them.
 */
#include "workbook/Archives.h"

#include "workbook/Crc32.h"

#include <zlib.h>

namespace {

// Little-endian, keeping just the low 16 bits: 0x0403 becomes 03 04 and 0x10000 becomes 00 00.
void u16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void u32(QByteArray &out, quint32 value)
{
    // The low half goes first, so 0x04034B50 comes out as 50 4B 03 04.
    u16(out, value & 0xFFFF);
    u16(out, value >> 16);
}

} // namespace

QByteArray deflated(const QByteArray &content)
{
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and checksum, which a ZIP entry has
    // no place for.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The worst case for this stream's settings, so the stream is initialised first and the single
    // Z_FINISH call below has room to end in one go. total_out then cuts off the unused tail.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray Archive::bytes() const
{
    QByteArray out;
    QByteArray directory;
    for (const ArchiveEntry &entry : entries) {
        // An override replaces the written bytes alone: packedSize follows it, while crc and size
        // still describe the content.
        const QByteArray data = entry.data.value_or(entry.deflate ? deflated(entry.content) : entry.content);
        const quint16 method = entry.method.value_or(entry.deflate ? 8 : 0);
        const quint32 crc = entry.crc.value_or(Crc32::of(entry.content));
        const quint32 size = entry.size.value_or(quint32(entry.content.size()));
        const quint32 packedSize = entry.packedSize.value_or(quint32(data.size()));
        // Taken before the header is appended, so it points at the start of this entry. A stored
        // entry with a one-letter name and 3 bytes takes 30 + 1 + 3, so the next one starts at 34.
        const auto offset = quint32(out.size());
        for (QByteArray *header : {&out, &directory}) {
            const bool central = header == &directory;
            u32(*header, central ? 0x02014B50 : 0x04034B50);
            if (central)
                u16(*header, 20);
            u16(*header, 20);
            u16(*header, entry.flags);
            u16(*header, method);
            u16(*header, 0);
            u16(*header, 0x21);
            u32(*header, crc);
            u32(*header, packedSize);
            u32(*header, size);
            u16(*header, quint32(entry.name.size()));
            u16(*header, 0);
            if (central) {
                u16(*header, 0);
                u16(*header, 0);
                u16(*header, 0);
                u32(*header, 0);
                u32(*header, offset);
            }
            header->append(entry.name);
        }
        out.append(data);
    }
    // Read before the directory is appended; afterwards it would point past it.
    const auto directoryOffset = quint32(out.size());
    out.append(directory);
    u32(out, 0x06054B50);
    u16(out, disk);
    u16(out, 0);
    u16(out, count.value_or(quint16(entries.size())));
    u16(out, count.value_or(quint16(entries.size())));
    u32(out, quint32(directory.size()));
    u32(out, directoryOffset);
    u16(out, quint32(comment.size()));
    out.append(comment);
    return out;
}

QByteArray workbookArchive(const QList<std::pair<QByteArray, QByteArray>> &parts, bool deflate)
{
    Archive archive;
    const auto has = [&](const QByteArray &name) {
        return std::any_of(parts.begin(), parts.end(), [&](const auto &part) { return part.first == name; });
    };
    // The default parts come first and stay unpacked whatever deflate says. rId1 ties the sheet to
    // its relationship below, so a caller who replaces one of the two must keep that id.
    if (!has("xl/workbook.xml"))
        archive.entries.append(
            ArchiveEntry{"xl/workbook.xml",
                         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                         R"(<sheets><sheet name="One" sheetId="1" r:id="rId1"/></sheets></workbook>)"});
    if (!has("xl/_rels/workbook.xml.rels"))
        archive.entries.append(
            ArchiveEntry{"xl/_rels/workbook.xml.rels",
                         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                         R"(<Relationship Id="rId1" )"
                         R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
                         R"(Target="worksheets/sheet1.xml"/></Relationships>)"});
    for (const auto &[name, content] : parts)
        archive.entries.append({name, content, deflate});
    return archive.bytes();
}

QByteArray sheetArchive(const QByteArray &sheetData, const QByteArray &sharedStrings)
{
    QList<std::pair<QByteArray, QByteArray>> parts{
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + sheetData
             + "</sheetData></worksheet>"}};
    // Null means no such part, while an empty but non-null array still writes one with an empty
    // table.
    if (!sharedStrings.isNull())
        parts.append(
            {"xl/sharedStrings.xml",
             R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + sharedStrings + "</sst>"});
    return workbookArchive(parts);
}
