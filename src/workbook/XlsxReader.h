#pragma once

#include "workbook/ZipReader.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// One row of a worksheet as it was read.
struct WorksheetRow
{
    // The row's number in the sheet, or its position among the rows when the sheet gives none.
    int number = 0;
    // By 0-based column; a column without a cell has no entry, a cell without a value holds the empty text.
    QMap<int, QString> values;
    // The columns whose cell is a number that the sheet shows as something else: a date, a time or a percentage by
    // its style, or a logical value.
    QSet<int> shownAsOther;
};

// Reads the cells of a workbook's first visible worksheet as texts, and which of its numbers are shown as something
// else. The file comes from outside: a fault of the archive, of its XML or of its references throws
// Failure("invalid"), too many rows Failure("limit").
class XlsxReader
{
public:
    static constexpr int maxRows = 10001;
    static constexpr int maxCells = 500000;
    static constexpr int maxSharedStrings = 100000;
    static constexpr int maxColumns = 256;
    static constexpr int maxRowNumber = 1048576;
    // What the cells' texts may add up to, in characters: one long shared text repeated in every cell stops here.
    static constexpr qint64 maxText = 16 * 1024 * 1024;
    // Bounds on every tag of every part, looked at before the part is parsed: Qt's XML reader takes time quadratic in
    // the attributes of one tag and in the namespace declarations in scope. No workbook comes near them.
    static constexpr int maxAttributes = 64;
    static constexpr int maxNamespaces = 32;
    static constexpr qsizetype maxTag = 1024 * 1024;
    // How deep elements may nest in any part. Workbooks need fewer than ten levels; Qt's reader keeps a record of
    // every open element, so a part of millions of nested elements would cost seconds and hundreds of megabytes.
    static constexpr int maxDepth = 256;
    // What the parts that are parsed may add up to, in bytes, and how many elements, attributes and references to
    // characters they may hold together, so that no workbook keeps the reader busy for half a second: the parse
    // takes its time by the element, the attribute and the reference more than by the byte. The export of twenty
    // thousand pieces of every column, twice the rows that an import takes, stays within both.
    static constexpr qint64 maxParsed = 12 * 1024 * 1024;
    static constexpr qint64 maxItems = 850000;
    // The styles' own share of both, apart from the rest: styles change only how numbers are shown, so styles past
    // it, or that fail within it, leave the numbers as written. Workbooks' styles take some thousands of elements.
    static constexpr qint64 maxStyleBytes = 1024 * 1024;
    static constexpr qint64 maxStyleItems = maxItems / 32;

    explicit XlsxReader(QByteArray bytes);

    QList<WorksheetRow> rows() const;

private:
    // What a read may still parse: bytes and items so far, and the bounds on them.
    struct Budget
    {
        qint64 bytes = 0;
        qint64 items = 0;
        qint64 maxBytes = maxParsed;
        qint64 maxItems = XlsxReader::maxItems;
    };

    // One entry as a text for the XML reader, counted against `budget`; document types and entity declarations are
    // refused.
    QString xml(const QString &name, Budget &budget) const;
    // The entries of the first visible worksheet and of the styles, the latter empty when the workbook has none.
    std::pair<QString, QString> partEntries() const;
    QStringList sharedStrings() const;
    // For each cell format, whether it shows a number as a date, a time or a percentage; none when the styles
    // cannot be read.
    QList<bool> dateStyles(const QString &entry) const;
    QList<bool> readDateStyles(const QString &entry) const;

    ZipReader m_archive;
    // What rows() has parsed so far of every part but the styles.
    mutable Budget m_budget;
};
