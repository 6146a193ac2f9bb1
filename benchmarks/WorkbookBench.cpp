#include "files/XlsxReader.h"
#include "files/XlsxWorkbook.h"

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
}

} // namespace

BENCHMARK(writeTenThousandRows);
BENCHMARK(readTenThousandRows);
