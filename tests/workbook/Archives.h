#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Builds ZIP archives for tests, faults included: each declared value can differ from the truth.
struct ArchiveEntry
{
    QByteArray name;
    QByteArray content;
    bool deflate = false;
    quint16 flags = 0x0800;
    std::optional<quint16> method;
    std::optional<quint32> crc;
    std::optional<quint32> size;
    std::optional<quint32> packedSize;
    // Data as written, in place of the content (packed when deflate is set).
    std::optional<QByteArray> data;
};

struct Archive
{
    QList<ArchiveEntry> entries;
    QByteArray comment;
    quint16 disk = 0;
    std::optional<quint16> count;

    QByteArray bytes() const;
};

// Raw DEFLATE, as ZIP entries hold it.
QByteArray deflated(const QByteArray &content);

// A workbook of the given parts, packed unless told otherwise; the workbook and its relationships name one sheet
// unless given.
QByteArray workbookArchive(const QList<std::pair<QByteArray, QByteArray>> &parts, bool deflate = true);

// A workbook whose one visible sheet holds this sheetData content, and optionally shared strings.
QByteArray sheetArchive(const QByteArray &sheetData, const QByteArray &sharedStrings = {});
