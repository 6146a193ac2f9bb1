#include "workbook/ProjectExcelImport.h"
#include "workbook/XlsxReader.h"
#include "workbook/XlsxWorkbook.h"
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
}

// The slowest workbooks that the bounds let through: parts that add up to the most the reader parses, the
// worksheet's root declaring every namespace that may be in scope, then tag after tag, each prefixed with the
// namespace that is declared first, so that every lookup goes through them all. They import, as the tags are never
// read.
QByteArray boundedWorkbook(int attributes)
{
    const QByteArray workbook = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                R"(<sheets><sheet name="One" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray relationships
        = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
          R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/></Relationships>)";
    QByteArray root = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    for (int i = 1; i < XlsxReader::maxNamespaces; ++i)
        root += " xmlns:p" + QByteArray::number(i - 1) + "=\"urn:" + QByteArray::number(i) + '"';
    QByteArray tag = "<p0:x";
    for (int i = 0; i < attributes; ++i)
        tag += " p0:a" + QByteArray::number(i) + R"(="")";
    tag += "/>";
    const QByteArray end = "</sheetData></worksheet>";
    QByteArray sheet = root + R"(><sheetData><row><c t="inlineStr"><is><t>Width</t></is></c>)"
        + R"(<c t="inlineStr"><is><t>Qty</t></is></c></row><row><c><v>60</v></c><c><v>2</v></c></row>)";
    const qint64 room = XlsxReader::maxParsed - workbook.size() - relationships.size() - sheet.size() - end.size();
    sheet += tag.repeated(room / tag.size());
    sheet += end;

    ZipWriter zip;
    zip.add("xl/workbook.xml", workbook);
    zip.add("xl/_rels/workbook.xml.rels", relationships);
    zip.add("xl/worksheets/sheet1.xml", sheet);
    return zip.finish();
}

void importBounded(benchmark::State &state, int attributes)
{
    const QByteArray workbook = boundedWorkbook(attributes);
    for (auto _ : state) {
        if (ProjectExcelImport::read(workbook, true, u"MM"_s).size() != 1)
            state.SkipWithError("the workbook did not import");
    }
    state.counters["MiB"] = double(workbook.size()) / (1024 * 1024);
}

// Every tag as long as it may be.
void BM_ImportLongestTag(benchmark::State &state)
{
    importBounded(state, XlsxReader::maxAttributes);
}

// As many tags as fit: the reader's cost is then in the elements themselves.
void BM_ImportMostTags(benchmark::State &state)
{
    importBounded(state, 0);
}

// Cells whose values nest as deep as the bound lets them, as many as the reader parses; and one cell nested 1.7
// million levels deep, which is refused.
void BM_ReadDeepText(benchmark::State &state)
{
    const int depth = int(state.range(0));
    const auto nested
        = [](int levels) { return QByteArray("<a>").repeated(levels) + "1" + QByteArray("</a>").repeated(levels); };
    const QByteArray start
        = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    const QByteArray end = "</sheetData></worksheet>";
    QByteArray sheet = start;
    if (depth <= XlsxReader::maxDepth) {
        const QByteArray row = "<row><c><v>" + nested(depth) + "</v></c></row>";
        sheet += row.repeated(std::min<qint64>(XlsxReader::maxRows, (XlsxReader::maxParsed - 4096) / row.size()));
    } else {
        sheet += "<row><c><v>" + nested(depth) + "</v></c></row>";
    }
    sheet += end;
    ZipWriter zip;
    zip.add("xl/workbook.xml",
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
            R"(<sheets><sheet name="One" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    zip.add(
        "xl/_rels/workbook.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
        R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/></Relationships>)");
    zip.add("xl/worksheets/sheet1.xml", sheet);
    const QByteArray workbook = zip.finish();
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(XlsxReader(workbook).rows());
        } catch (const std::exception &) {
        }
    }
    state.counters["MiB"] = double(sheet.size()) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_ReadDeepText)->Arg(XlsxReader::maxDepth - 5)->Arg(1700000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLongestTag);
BENCHMARK(BM_ImportMostTags);
BENCHMARK(writeTenThousandRows);
BENCHMARK(readTenThousandRows);
