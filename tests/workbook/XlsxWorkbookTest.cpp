/*
 * Pins down the exact output of XlsxWorkbook::write, from cell markup up to the bytes of the ZIP
 * container. Most tests write a small workbook, pull one part out of the archive by name and
 * compare its XML with literal text, so a change in attribute order or spacing shows up as a
 * failure. The tests of the largest row count and of the archive layout search or walk the raw
 * bytes instead, and rely on the parts being stored uncompressed. One test sends text back through
 * XlsxReader, and another checks that sheets past the size limits are refused with a Failure.
 */
#include "workbook/XlsxWorkbook.h"

#include "core/Failure.h"
#include "support/Testing.h"
#include "workbook/Crc32.h"
#include "workbook/XlsxReader.h"

using namespace Qt::StringLiterals;

namespace {

// Title lengths matter to the expected widths: the 19-character third title gets width 24, while
// the two shorter ones both get 20.
const QList<ExportColumn> pieceColumns{
    {u"width"_s, u"طول (cm)"_s, true},
    {u"label"_s, u"Label"_s},
    {u"edgeLeft"_s, u"Left edge band (mm)"_s},
};

QByteArray entry(const QByteArray &archive, const char *name)
{
    return ZipReader(archive).read(QString::fromUtf8(name));
}

// Reads little-endian, byte by byte, so neither host byte order nor alignment matters. There is no
// bounds check: at + 1 must lie inside the array.
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    return quint16(data[0] | data[1] << 8);
}

// The cast comes before the shift because a quint16 promotes to int, where a high half of 0x8000
// or more would shift into the sign bit. Bytes 50 4B 05 06 give 0x4B50 | 0x0605 << 16 =
// 0x06054B50.
quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return u16(bytes, at) | quint32(u16(bytes, at + 2)) << 16;
}

} // namespace

TEST(XlsxWorkbook, WritesTheSheetCellByCell)
{
    // The second row is one value short, and its QVariant() is invalid. Those gaps and the nullptr
    // must all become bare cells without style or type, such as B3, C3 and C4, whereas the empty
    // string in B4 stays a text cell. Zero is written as a value, not treated as blank.
    const QList<QVariantList> rows{
        {1200, u"Door"_s, 2},
        {12.5, QVariant()},
        {0, u""_s, QVariant::fromValue(nullptr)},
    };
    const QByteArray sheet = entry(XlsxWorkbook::write(pieceColumns, rows, true), "xl/worksheets/sheet1.xml");
    const QByteArray expected
        = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:C4"/>)"
          R"(<sheetViews><sheetView workbookViewId="0" showGridLines="0" rightToLeft="1">)"
          R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>)"
          R"(<sheetFormatPr defaultRowHeight="24"/><cols><col min="1" max="1" width="20" customWidth="1"/>)"
          R"(<col min="2" max="2" width="20" customWidth="1"/><col min="3" max="3" width="24" customWidth="1"/></cols>)"
          R"(<sheetData><row r="1" ht="36" customHeight="1">)"
          R"(<c r="A1" s="1" t="inlineStr"><is><t xml:space="preserve">طول (cm)</t></is></c>)"
          R"(<c r="B1" s="1" t="inlineStr"><is><t xml:space="preserve">Label</t></is></c>)"
          R"(<c r="C1" s="1" t="inlineStr"><is><t xml:space="preserve">Left edge band (mm)</t></is></c></row>)"
          R"(<row r="2"><c r="A2" s="2"><v>1200</v></c>)"
          R"(<c r="B2" s="0" t="inlineStr"><is><t xml:space="preserve">Door</t></is></c><c r="C2" s="2"><v>2</v></c></row>)"
          R"(<row r="3"><c r="A3" s="2"><v>12.5</v></c><c r="B3"/><c r="C3"/></row>)"
          R"(<row r="4"><c r="A4" s="2"><v>0</v></c>)"
          R"(<c r="B4" s="0" t="inlineStr"><is><t xml:space="preserve"></t></is></c><c r="C4"/></row>)"
          R"(</sheetData><autoFilter ref="A1:C4"/></worksheet>)";
    EXPECT_EQ(QString::fromUtf8(sheet), QString::fromUtf8(expected));
}

TEST(XlsxWorkbook, NamesTheFilterRangeInTheWorkbook)
{
    // Only the counts matter here, so one column is repeated and the rows are empty lists.
    const auto workbook = [](int columns, int rows) {
        return QString::fromUtf8(
            entry(XlsxWorkbook::write(QList<ExportColumn>(columns, pieceColumns[0]), QList<QVariantList>(rows), false),
                  "xl/workbook.xml"));
    };
    const QString expected = uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                             uR"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                             uR"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                             uR"(<sheets><sheet name="Tavrin" sheetId="1" r:id="rId1"/></sheets>)"
                             uR"(<definedNames><definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">)"
                             uR"(Tavrin!$A$1:$C$6</definedName></definedNames></workbook>)"_s;
    // The header takes row 1, so 5 data rows end at row 6, and the third column is C.
    EXPECT_EQ(workbook(3, 5), expected);
    // Column 28 is past Z, 28 = 26 + 2, hence AB. With no data rows the range still covers the
    // header.
    EXPECT_TRUE(workbook(28, 0).contains(u">Tavrin!$A$1:$AB$1<"_s));
}

TEST(XlsxWorkbook, WritesValuesThatAreNotFiniteNumbersAsText)
{
    // A string of digits stays text, as do NaN and a bool. Negative zero loses its sign and is
    // written as 0.
    const QList<QVariantList> rows{{u"12"_s, qQNaN(), true}, {1e21, 1.5e-7, -0.0}};
    const QByteArray sheet = entry(XlsxWorkbook::write(pieceColumns, rows, false), "xl/worksheets/sheet1.xml");
    for (const char *cell : {R"(<c r="A2" s="0" t="inlineStr"><is><t xml:space="preserve">12</t>)",
                             R"(<c r="B2" s="0" t="inlineStr"><is><t xml:space="preserve">NaN</t>)",
                             R"(<c r="C2" s="0" t="inlineStr"><is><t xml:space="preserve">true</t>)",
                             R"(<c r="A3" s="2"><v>1e+21</v></c><c r="B3" s="2"><v>1.5e-7</v></c>)",
                             R"(<c r="C3" s="2"><v>0</v></c>)", R"(rightToLeft="0")"})
        EXPECT_TRUE(sheet.contains(cell)) << cell;
}

TEST(XlsxWorkbook, EscapesTextAndDropsWhatXmlCannotHold)
{
    // XML 1.0 forbids the control characters 0x0B, 0x01 and 0 as well as U+FFFE and U+FFFF, so
    // they vanish and h, i and j close up. Tab and both line breaks are allowed and stay.
    const QString text = u"a<b & \"c\" 'd' > e\tf\ng\rh"_s + QChar(0x0B) + QChar(0x01) + QChar(0xFFFE) + u"i"_s
        + QChar(0xFFFF) + QChar(0) + u"j"_s;
    const QByteArray sheet
        = entry(XlsxWorkbook::write({{u"label"_s, text}}, {{text}}, false), "xl/worksheets/sheet1.xml");
    const QByteArray escaped = "a&lt;b &amp; &quot;c&quot; 'd' &gt; e\tf\ng\rhij";
    // Two matches are due because the same text is both the column title and the only data cell.
    EXPECT_EQ(sheet.count(R"(<t xml:space="preserve">)" + escaped + "</t>"), 2);

    // The reader gets back what the writer kept, line breaks and all.
    const QList<WorksheetRow> rows = XlsxReader(XlsxWorkbook::write({{u"label"_s, text}}, {}, false)).rows();
    // The carriage return between g and h comes back as a line feed, since XML parsers normalize
    // raw line endings.
    EXPECT_EQ(rows.value(0).values.value(0), u"a<b & \"c\" 'd' > e\tf\ng\nhij"_s);
}

TEST(XlsxWorkbook, FollowsTheDirectionInItsStyles)
{
    const QByteArray rtl = entry(XlsxWorkbook::write(pieceColumns, {}, true), "xl/styles.xml");
    const QByteArray ltr = entry(XlsxWorkbook::write(pieceColumns, {}, false), "xl/styles.xml");
    EXPECT_EQ(rtl.count(R"(readingOrder="2")"), 2);
    EXPECT_TRUE(rtl.contains(R"(<alignment horizontal="right" vertical="center" readingOrder="2"/>)"));
    EXPECT_EQ(ltr.count(R"(readingOrder="1")"), 2);
    EXPECT_TRUE(ltr.contains(R"(<alignment horizontal="left" vertical="center" readingOrder="1"/>)"));
    // This alignment carries no reading order and stays right-aligned even in a left-to-right
    // workbook.
    EXPECT_TRUE(ltr.contains(R"(<alignment horizontal="right" vertical="center"/>)"));
    EXPECT_TRUE(ltr.contains(R"(<fgColor rgb="FF454FBE"/>)"));
}

TEST(XlsxWorkbook, NamesColumnsInBijectiveBase26)
{
    // Indexes are zero-based and there is no zero digit, so the cases sit on both sides of each
    // change in length. XFD is 24 * 676 + 6 * 26 + 4 = 16384, which is index 16383.
    const std::pair<int, const char *> cases[]
        = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto &[index, name] : cases)
        EXPECT_EQ(XlsxWorkbook::columnName(index), name);
}

TEST(XlsxWorkbook, RefusesASheetPastItsLimits)
{
    // 16384 columns is the widest sheet accepted, and its last column is XFD.
    const QList<ExportColumn> most(16384, {u"width"_s, u"W"_s});
    const QByteArray widest = entry(XlsxWorkbook::write(most, {{1}}, false), "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(widest.contains(R"(<dimension ref="A1:XFD2"/>)"));

    // No columns at all, one column too many, and one row too many: 1048576 data rows plus the
    // header make 1048577.
    const std::pair<QList<ExportColumn>, qsizetype> cases[]
        = {{{}, 0}, {most + most.mid(0, 1), 0}, {most.mid(0, 1), 1048576}};
    for (const auto &[columns, rows] : cases) {
        try {
            XlsxWorkbook::write(columns, QList<QVariantList>(rows), false);
            // Reached only when write returns without throwing.
            ADD_FAILURE() << columns.size() << " columns, " << rows << " rows";
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.message(), "Excel worksheet size exceeded");
        }
    }
}

TEST(XlsxWorkbook, WritesTheMostRows)
{
    // Past what the reader takes, so looked at in the stored archive.
    const QByteArray sheet = XlsxWorkbook::write(pieceColumns.mid(0, 1), QList<QVariantList>(1048575), false);
    // The header plus 1048575 data rows fill the limit exactly.
    EXPECT_TRUE(sheet.contains(R"(<dimension ref="A1:A1048576"/>)"));
    // An empty row still gets a bare cell for its column. The sheet is the last part, so its
    // closing tag runs straight into the signature of the first central directory entry.
    EXPECT_TRUE(sheet.contains(R"(<row r="1048576"><c r="A1048576"/></row></sheetData><autoFilter ref="A1:A1048576"/>)"
                               "</worksheet>PK\x01\x02"));
}

TEST(XlsxWorkbook, BuildsAConsistentStoredArchive)
{
    const QByteArray archive = XlsxWorkbook::write(pieceColumns, {{1, u"x"_s, 2}}, true);
    const QByteArray names[] = {"[Content_Types].xml",        "_rels/.rels",   "xl/workbook.xml",
                                "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml"};

    // The end record is 22 bytes when it has no comment, which the zero length at offset 20
    // confirms.
    const qsizetype end = archive.size() - 22;
    ASSERT_EQ(u32(archive, end), 0x06054B50u);
    EXPECT_EQ(u16(archive, end + 8), 6);
    EXPECT_EQ(u16(archive, end + 10), 6);
    EXPECT_EQ(u16(archive, end + 20), 0);
    const qsizetype directory = u32(archive, end + 16);
    // The directory's offset plus its size must land on the end record, leaving no gap.
    EXPECT_EQ(directory + qsizetype(u32(archive, end + 12)), end);

    // Two cursors advance together, one over the local headers with their content and one over the
    // central directory, so both must list the parts in the same order.
    qsizetype local = 0;
    qsizetype central = directory;
    for (const QByteArray &name : names) {
        ASSERT_EQ(u32(archive, local), 0x04034B50u) << name.constData();
        ASSERT_EQ(u32(archive, central), 0x02014B50u) << name.constData();
        EXPECT_EQ(u16(archive, central + 4), 20);
        EXPECT_EQ(u32(archive, central + 42), quint32(local)) << name.constData();
        // From the version needed to the extra field's length the two headers agree.
        EXPECT_EQ(archive.mid(local + 4, 26), archive.mid(central + 6, 26)) << name.constData();
        // Little-endian fields: version 20, flags 0x0800 for UTF-8 names, method 0 for stored,
        // time 0, and date 0x0021, the first day the format can express. The explicit length is
        // needed because the literal contains NUL bytes.
        EXPECT_EQ(archive.mid(local + 4, 10), QByteArray("\x14\0\0\x08\0\0\0\0\x21\0", 10)) << name.constData();
        const quint32 size = u32(archive, local + 18);
        // Stored content has equal compressed and uncompressed sizes.
        EXPECT_EQ(u32(archive, local + 22), size);
        EXPECT_EQ(archive.mid(local + 30, name.size()), name);
        EXPECT_EQ(archive.mid(central + 46, name.size()), name);
        const QByteArray content = archive.mid(local + 30 + name.size(), size);
        EXPECT_EQ(u32(archive, local + 14), Crc32::of(content)) << name.constData();
        EXPECT_TRUE(content.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><)"))
            << name.constData();
        EXPECT_FALSE(content.contains('\n')) << name.constData();
        // The fixed 30-byte header, the name and the content are all an entry may hold; an extra
        // field or trailing descriptor would throw off the next signature check.
        local += 30 + name.size() + size;
        central += 46 + name.size();
    }
    // The last part must end where the directory starts, and the directory where the end record
    // starts.
    EXPECT_EQ(local, directory);
    EXPECT_EQ(central, end);
}
