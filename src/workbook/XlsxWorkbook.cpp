/*
 * Turns columns and rows of values into the bytes of a one-sheet workbook by joining pieces of XML
 * text. write() tests the size limits, lets a helper compose each package part and hands the parts
 * to a ZipWriter, which returns the archive. The parts refer to each other by fixed strings:
 * paths, relationship ids, style positions and the sheet's name must agree between the helpers, so
 * a change in one often needs a change in another. Titles and cell texts come from the caller and
 * pass through escape() on their way into the XML. Nothing is kept between calls.
 */
#include "workbook/XlsxWorkbook.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "workbook/ZipWriter.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The last index that fits, 16383, comes out of columnName() as XFD.
constexpr int maxColumns = 16384;
// The characters that a cell holds; a spreadsheet program refuses a file with more in one.
constexpr qsizetype maxCellText = 32767;
constexpr qsizetype maxRows = 1048575; // and the heading row

constexpr auto declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr auto mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr auto relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The values are positions in the cellXfs list that styles() writes, so both must keep the same
// order. inlineText() writes them as a single digit, and cell() has the 2 of NumberStyle in its
// own literal.
enum Style { TextStyle = 0, HeadingStyle = 1, NumberStyle = 2 };

// worksheet() does not use this: it puts the declaration at the head of its one large buffer,
// which saves copying the sheet.
QByteArray part(const QByteArray &root)
{
    return declaration + root;
}

// The Default lines cover parts by their extension, the Override lines name a single part by its
// path from the package root, with a leading slash. Each path must match a name that write()
// passes to the ZipWriter.
QByteArray contentTypes()
{
    return part(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                R"(<Default Extension="xml" ContentType="application/xml"/>)"
                R"(<Override PartName="/xl/workbook.xml" )"
                R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
                R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
                R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
                R"(<Override PartName="/xl/styles.xml" )"
                R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
                R"(</Types>)");
}

// Takes the last segment of the relationship type and puts it behind the common address. The
// target is relative to the folder of the part that owns the relationship. Nothing is escaped
// here, so the arguments must be plain literals.
QByteArray relationship(const char *id, const char *type, const char *target)
{
    return QByteArray(R"(<Relationship Id=")") + id + R"(" Type=")" + relationships + '/' + type + R"(" Target=")"
        + target + R"("/>)";
}

QByteArray packageRelationships()
{
    return part(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                + relationship("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>");
}

// The hidden name of the sheet's filter range, without which some programs drop the filter.
QByteArray workbook(const QByteArray &lastCell)
{
    // For three columns and ten rows lastCell is $C$11, and the name covers Tavrin!$A$1:$C$11. The
    // sheet's name stands here twice and must be the same in both places; r:id must be the id that
    // workbookRelationships() gives the worksheet.
    return part(QByteArray(R"(<workbook xmlns=")") + mainNamespace + R"(" xmlns:r=")" + relationships + R"(">)"
                + R"(<sheets><sheet name="Tavrin" sheetId="1" r:id="rId1"/></sheets>)"
                + R"(<definedNames><definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">)"
                + "Tavrin!$A$1:" + lastCell + "</definedName></definedNames></workbook>");
}

// The sheet element refers to rId1. The styles are found by the type of their relationship, so
// rId2 appears nowhere else.
QByteArray workbookRelationships()
{
    return part(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                + relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                + relationship("rId2", "styles", "styles.xml") + "</Relationships>");
}

// The fonts, fills and borders are referred to by position, and each count must match its list.
// The first two fills are the ones that spreadsheet programs reserve, which is why the heading's
// own fill is number 2. The three cellXfs entries are text, heading and number; number format 49
// is the built-in text format.
QByteArray styles(bool rtl)
{
    // 1 is left to right and 2 is right to left. The number style carries neither and stays
    // right-aligned in both directions.
    const QByteArray readingOrder = rtl ? R"( readingOrder="2")" : R"( readingOrder="1")";
    return part(
        QByteArray(R"(<styleSheet xmlns=")") + mainNamespace + R"(">)"
        + R"(<fonts count="2">)"
          R"(<font><sz val="11"/><color rgb="FF172033"/><name val="Arial"/></font>)"
          R"(<font><b/><sz val="11"/><color rgb="FFFFFFFF"/><name val="Arial"/></font></fonts>)"
          R"(<fills count="3"><fill><patternFill patternType="none"/></fill>)"
          R"(<fill><patternFill patternType="gray125"/></fill>)"
          R"(<fill><patternFill patternType="solid"><fgColor rgb="FF454FBE"/><bgColor indexed="64"/></patternFill>)"
          R"(</fill></fills>)"
          R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
          R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
          R"(<cellXfs count="3">)"
          R"(<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyAlignment="1">)"
          R"(<alignment horizontal=")"
        + (rtl ? "right" : "left") + R"(" vertical="center")" + readingOrder + R"(/></xf>)"
        + R"(<xf numFmtId="0" fontId="1" fillId="2" borderId="0" xfId="0" applyFont="1" applyFill="1" )"
          R"(applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1")"
        + readingOrder + R"(/></xf>)"
        + R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1">)"
          R"(<alignment horizontal="right" vertical="center"/></xf></cellXfs>)"
          R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
          R"(</styleSheet>)");
}

// Leaves out what XML character data cannot hold, and escapes the rest.
void escape(QByteArray &out, const QString &text)
{
    // Working on UTF-8 bytes is enough: the bytes of a character beyond ASCII are all 0x80 or
    // above, so none of them can be taken for a control character or for markup.
    const QByteArray utf8 = text.toUtf8();
    const auto *bytes = reinterpret_cast<const uchar *>(utf8.constData());
    const qsizetype size = utf8.size();
    for (qsizetype i = 0; i < size; ++i) {
        const uchar byte = bytes[i];
        // XML 1.0 forbids these even as character references; one of them would make the whole
        // sheet unreadable.
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            continue;
        // In UTF-8 the two are EF BF BE and EF BF BF. The size is tested before the bytes ahead
        // are read, and the loop's own step skips the third byte.
        if (byte == 0xEF && i + 2 < size && bytes[i + 1] == 0xBF && (bytes[i + 2] == 0xBE || bytes[i + 2] == 0xBF)) {
            i += 2; // U+FFFE and U+FFFF
            continue;
        }
        switch (byte) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        default:
            out.append(char(byte));
        }
    }
}

// Goes by the stored type, not by whether the value could be converted: the text "12" stays a
// text, and a logical value is written as a word.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// cell() passes a number here only when it is infinite or not a number.
QString textOf(const QVariant &value)
{
    return isNumber(value) ? Numbers::toText(value.toDouble()) : value.toString();
}

// Keeps the text in the cell itself, so the package needs no table of shared strings. Without
// xml:space a reader may drop blanks at the ends.
void inlineText(QByteArray &out, const QByteArray &reference, Style style, const QString &text)
{
    out.append(R"(<c r=")").append(reference).append(R"(" s=")").append(char('0' + style));
    out.append(R"(" t="inlineStr"><is><t xml:space="preserve">)");
    // The limit counts UTF-16 units before escaping, so an ampersand counts as one.
    qsizetype kept = std::min(text.size(), maxCellText);
    // When the cut falls inside a surrogate pair, its first half goes too and 32766 units remain,
    // as half a pair has no UTF-8 form. An empty text fails the first test, so index -1 is not
    // read.
    if (kept < text.size() && text[kept - 1].isHighSurrogate())
        --kept;
    escape(out, text.left(kept));
    out.append("</t></is></c>");
}

void cell(QByteArray &out, const QByteArray &column, const QByteArray &row, const QVariant &value)
{
    const QByteArray reference = column + row;
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) {
        out.append(R"(<c r=")").append(reference).append(R"("/>)");
        return;
    }
    // A v element has no form for infinity or NaN, so those go on as text.
    if (isNumber(value) && std::isfinite(value.toDouble())) {
        out.append(R"(<c r=")").append(reference).append(R"(" s="2"><v>)");
        out.append(Numbers::toText(value.toDouble()).toLatin1()).append("</v></c>");
        return;
    }
    inlineText(out, reference, TextStyle, textOf(value));
}

// Needs at least one column, which write() has made sure of. The child elements must come in the
// order that the format prescribes: dimension, views, row format, columns, data, filter.
QByteArray worksheet(const QList<ExportColumn> &columns, const QList<QVariantList> &rows, bool rtl)
{
    QList<QByteArray> names;
    names.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        names.append(XlsxWorkbook::columnName(i));
    // The heading adds one row: three columns and ten rows give A1:C11.
    const QByteArray dimension = "A1:" + names.last() + QByteArray::number(rows.size() + 1);

    QByteArray out;
    // Only an estimate to spare reallocations; longer texts let the buffer grow.
    out.reserve(1024 + (rows.size() + 1) * (32 + columns.size() * 40));
    out.append(declaration).append(R"(<worksheet xmlns=")").append(mainNamespace).append(R"(">)");
    out.append(R"(<dimension ref=")").append(dimension).append(R"("/>)");
    out.append(R"(<sheetViews><sheetView workbookViewId="0" showGridLines="0" rightToLeft=")")
        .append(rtl ? "1" : "0")
        .append(R"("><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/></sheetView>)")
        .append(R"(</sheetViews><sheetFormatPr defaultRowHeight="24"/><cols>)");
    for (int i = 0; i < columns.size(); ++i) {
        // Column numbers count from 1 here, while names and columns count from 0.
        const QByteArray number = QByteArray::number(i + 1);
        out.append(R"(<col min=")").append(number).append(R"(" max=")").append(number);
        out.append(R"(" width=")").append(columns[i].field.startsWith(u"edge"_s) ? "24" : "20");
        out.append(R"(" customWidth="1"/>)");
    }
    out.append(R"(</cols><sheetData><row r="1" ht="36" customHeight="1">)");
    for (int i = 0; i < columns.size(); ++i)
        inlineText(out, names[i] + '1', HeadingStyle, columns[i].title);
    out.append("</row>");
    for (qsizetype k = 0; k < rows.size(); ++k) {
        // Row 1 is the heading, so the first data row, k = 0, is row 2.
        const QByteArray number = QByteArray::number(k + 2);
        const QVariantList &values = rows[k];
        out.append(R"(<row r=")").append(number).append(R"(">)");
        for (int i = 0; i < columns.size(); ++i)
            cell(out, names[i], number, i < values.size() ? values[i] : QVariant());
        out.append("</row>");
    }
    // The filter covers the heading and all data rows, the same cells as the hidden name in
    // workbook().
    out.append(R"(</sheetData><autoFilter ref=")").append(dimension).append(R"("/></worksheet>)");
    return out;
}

} // namespace

QByteArray XlsxWorkbook::write(const QList<ExportColumn> &columns, const QList<QVariantList> &rows, bool rtl)
{
    // Must come first: with no columns, columnName() would be asked for index -1 and worksheet()
    // would take the last of an empty list.
    if (columns.isEmpty() || columns.size() > maxColumns || rows.size() > maxRows)
        throw Failure(u"Excel worksheet size exceeded"_s);

    ZipWriter zip;
    zip.add("[Content_Types].xml", contentTypes());
    zip.add("_rels/.rels", packageRelationships());
    const QByteArray lastRow = QByteArray::number(rows.size() + 1);
    // The same cell that worksheet() works out for its dimension, with dollar signs; the two have
    // to change together.
    zip.add("xl/workbook.xml", workbook('$' + columnName(int(columns.size()) - 1) + '$' + lastRow));
    zip.add("xl/_rels/workbook.xml.rels", workbookRelationships());
    zip.add("xl/styles.xml", styles(rtl));
    zip.add("xl/worksheets/sheet1.xml", worksheet(columns, rows, rtl));
    return zip.finish();
}

QByteArray XlsxWorkbook::columnName(int index)
{
    QByteArray name;
    // Letters are found from the right. There is no letter for zero, hence the -1: 26 gives A and
    // goes on with 0, which gives AA; 701 gives Z and goes on with 25, which gives ZZ; 702 is AAA.
    // A negative index gives an empty name.
    for (; index >= 0; index = index / 26 - 1)
        name.prepend(char('A' + index % 26));
    return name;
}
