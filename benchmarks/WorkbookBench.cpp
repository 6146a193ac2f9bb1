#include "workbook/ProjectExcelImport.h"
#include "workbook/XlsxReader.h"
#include "workbook/XlsxWorkbook.h"
#include "workbook/ZipReader.h"
#include "workbook/ZipWriter.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const QList<ExportColumn> columns{
    {u"width"_s, u"طول (cm)"_s, true},
    {u"height"_s, u"عرض (cm)"_s, true},
    {u"count"_s, u"تعداد"_s, true},
    {u"label"_s, u"لیبل"_s},
    {u"rotation"_s, u"چرخش"_s},
    {u"edgeTop"_s, u"نوار لبه بالا (mm)"_s},
    {u"edgeBottom"_s, u"نوار لبه پایین (mm)"_s},
    {u"edgeLeft"_s, u"نوار لبه چپ (mm)"_s},
    {u"edgeRight"_s, u"نوار لبه راست (mm)"_s},
};

const QByteArray workbookPart = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                R"(<sheets><sheet name="One" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const QByteArray relationshipsPart
    = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)"
      R"(<Relationship Id="rId2" Target="styles.xml" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"/></Relationships>)";

// Ten thousand pieces of a cabinet workshop, as the export writes them.
QList<QVariantList> pieces()
{
    QList<QVariantList> rows;
    for (int i = 0; i < 10000; ++i)
        rows.append({56.3 + i % 100, 40 + i % 37, 1 + i % 9, u"در کابینت %1"_s.arg(i), i % 2, 2, 0, 2, QVariant()});
    return rows;
}

void writeTenThousandRows(benchmark::State &state)
{
    const QList<QVariantList> rows = pieces();
    for (auto _ : state)
        benchmark::DoNotOptimize(XlsxWorkbook::write(columns, rows, true));
}

void readTenThousandRows(benchmark::State &state)
{
    const QByteArray workbook = XlsxWorkbook::write(columns, pieces(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(XlsxReader(workbook).rows());
    state.counters["MiB"] = double(workbook.size()) / (1024 * 1024);
    const ZipReader zip(workbook);
    state.counters["parsed MiB"] = double(zip.size(u"xl/worksheets/sheet1.xml"_s) + zip.size(u"xl/styles.xml"_s)
                                          + zip.size(u"xl/workbook.xml"_s))
        / (1024 * 1024);
}

// Without `styles`, the part that the relationships name is missing.
QByteArray bookOf(const QByteArray &sheet, const QByteArray &styles = {})
{
    ZipWriter zip;
    zip.add("xl/workbook.xml", workbookPart);
    zip.add("xl/_rels/workbook.xml.rels", relationshipsPart);
    zip.add("xl/worksheets/sheet1.xml", sheet);
    if (!styles.isEmpty())
        zip.add("xl/styles.xml", styles);
    return zip.finish();
}

// Styles that take their whole share of elements and attributes, in the slowest tags: they are parsed apart from
// the sheet, so every bounded workbook carries them too.
QByteArray boundedStyles()
{
    QByteArray styles = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    for (int i = 1; i < XlsxReader::maxNamespaces; ++i)
        styles += " xmlns:p" + QByteArray::number(i - 1) + "=\"urn:" + QByteArray::number(i) + '"';
    styles += '>';
    QByteArray unit = "<p0:x";
    for (int i = 0; i < XlsxReader::maxAttributes; ++i)
        unit += " p0:a" + QByteArray::number(i) + R"(="")";
    unit += "/>";
    const qint64 items = 1 + XlsxReader::maxAttributes;
    const qint64 units = std::min((XlsxReader::maxStyleBytes - 4096) / unit.size(),
                                  (XlsxReader::maxStyleItems - XlsxReader::maxNamespaces - 1) / items);
    return styles + unit.repeated(units) + "</styleSheet>";
}

// The slowest shapes of workbook that the bounds let through, each filled to the bound that it meets first: the
// bytes that the reader parses or the elements and attributes that they hold.
enum class Shape {
    // Tag after tag, each prefixed with the first of as many namespaces as may be in scope, so that every lookup
    // goes through them all. The tags are never read.
    TinyTags,
    // The same with every tag of as many attributes as it may have.
    LongestTags,
    // Pieces whose widths nest as deep as elements may.
    DeepText,
    // A label written as character references, each of which the parse resolves on its own.
    References,
};

QByteArray boundedWorkbook(Shape shape)
{
    QByteArray root = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    for (int i = 1; i < XlsxReader::maxNamespaces; ++i)
        root += " xmlns:p" + QByteArray::number(i - 1) + "=\"urn:" + QByteArray::number(i) + '"';
    const QByteArray end = "</sheetData></worksheet>";
    QByteArray sheet = root + R"(><sheetData><row><c t="inlineStr"><is><t>Width</t></is></c>)"
        + R"(<c t="inlineStr"><is><t>Qty</t></is></c></row><row><c><v>60</v></c><c><v>2</v></c></row>)";

    QByteArray unit;
    qint64 items = 0;
    if (shape == Shape::References) {
        const QByteArray start = R"(<row><c><v>60</v></c><c><v>2</v></c><c t="inlineStr"><is><t>)";
        const QByteArray end = "</t></is></c></row>";
        const qint64 room = XlsxReader::maxParsed - workbookPart.size() - relationshipsPart.size() - sheet.size()
            - start.size() - end.size() - 64;
        const qint64 used = 4 + XlsxReader::maxNamespaces + 15 + 5 + 10 + 10;
        sheet += start + QByteArray("&#1740;").repeated(std::min(room / 7, XlsxReader::maxItems - used)) + end
            + "</sheetData></worksheet>";
        return bookOf(sheet, boundedStyles());
    }
    if (shape == Shape::DeepText) {
        const int levels = XlsxReader::maxDepth - 5;
        unit = "<row><c><v>" + QByteArray("<a>").repeated(levels) + "60" + QByteArray("</a>").repeated(levels)
            + "</v></c><c><v>2</v></c></row>";
        items = levels + 5;
    } else {
        const int attributes = shape == Shape::LongestTags ? XlsxReader::maxAttributes : 0;
        unit = "<p0:x";
        for (int i = 0; i < attributes; ++i)
            unit += " p0:a" + QByteArray::number(i) + R"(="")";
        unit += "/>";
        items = 1 + attributes;
    }
    // What the other parts and the start of the sheet take of both bounds.
    const qint64 bytes = workbookPart.size() + relationshipsPart.size() + sheet.size() + end.size();
    const qint64 used = 4 + XlsxReader::maxNamespaces + 15 + 5 + 10;
    qint64 units = std::min((XlsxReader::maxParsed - bytes) / unit.size(), (XlsxReader::maxItems - used) / items);
    if (shape == Shape::DeepText)
        units = std::min<qint64>(units, XlsxReader::maxRows - 2);
    sheet += unit.repeated(units);
    sheet += end;
    return bookOf(sheet, boundedStyles());
}

void BM_ImportWorstAccepted(benchmark::State &state, Shape shape)
{
    const QByteArray workbook = boundedWorkbook(shape);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ProjectExcelImport::read(workbook, true, u"MM"_s));
        } catch (const std::exception &) {
            state.SkipWithError("the workbook did not import");
            break;
        }
    }
    state.counters["MiB"] = double(ZipReader(workbook).size(u"xl/worksheets/sheet1.xml"_s)) / (1024 * 1024);
}

// A heading cell of bracketed pairs, as long as the bounds let it be, between the letters of a heading.
void BM_ImportWorstHeading(benchmark::State &state)
{
    const qint64 room = XlsxReader::maxParsed - workbookPart.size() - relationshipsPart.size() - 400;
    const QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                             R"(<sheetData><row><c t="inlineStr"><is><t>Width</t></is></c><c t="inlineStr"><is><t>Q)"
        + QByteArray("()").repeated(room / 2) + "ty</t></is></c></row><row><c><v>60</v></c><c><v>2</v></c></row>"
        + "</sheetData></worksheet>";
    const QByteArray workbook = bookOf(sheet);
    for (auto _ : state) {
        if (ProjectExcelImport::read(workbook, true, u"MM"_s).size() != 1)
            state.SkipWithError("the workbook did not import");
    }
    state.counters["MiB"] = double(sheet.size()) / (1024 * 1024);
}

// Cells whose values nest deeper than elements may: refused.
void BM_ReadDeepText(benchmark::State &state)
{
    const int depth = int(state.range(0));
    const QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                             "<sheetData><row><c><v>"
        + QByteArray("<a>").repeated(depth) + "1" + QByteArray("</a>").repeated(depth)
        + "</v></c></row></sheetData></worksheet>";
    const QByteArray workbook = bookOf(sheet);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(XlsxReader(workbook).rows());
        } catch (const std::exception &) {
        }
    }
    state.counters["MiB"] = double(sheet.size()) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_ReadDeepText)->Arg(1700000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportWorstAccepted, tinyTags, Shape::TinyTags)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportWorstAccepted, longestTags, Shape::LongestTags)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportWorstAccepted, deepText, Shape::DeepText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportWorstAccepted, references, Shape::References)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWorstHeading)->Unit(benchmark::kMillisecond);
BENCHMARK(writeTenThousandRows);
BENCHMARK(readTenThousandRows);
