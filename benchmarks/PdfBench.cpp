/*
 * Times building a PDF report from cutting results made in memory, one of sheets and one of bars.
 * Each fixture assembles the JSON of 200 pages and wraps it in an OptimizationResult once, before
 * the loop, so the timed part is a new PdfReport and its build. The sheet result carries its own
 * invoice rows, while the bar result has none and needs the shared database in place first.
 */
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "optimization/OptimizationResult.h"
#include "report/PdfReport.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// 200 sheet layouts of 24 banded pieces each, with their remnants, waste and cuts, and an invoice of 40 rows.
OptimizationResult sheets()
{
    QJsonArray pages;
    for (int p = 0; p < 200; ++p) {
        QJsonArray pieces, lines;
        for (int i = 0; i < 24; ++i) {
            // Six columns and four rows at a pitch of 450 by 500, which leaves gaps of 10. Piece 7
            // starts at 450, 500; piece 23 ends at 2690, 1990, clear of the remnant at x 2700 and
            // the waste at y 2000.
            const int x = (i % 6) * 450, y = (i / 6) * 500;
            // The color is padded to six hex digits and differs from piece to piece: i = 1 gives
            // #809020.
            pieces.append(QJsonObject{{u"TopX"_s, x},
                                      {u"TopY"_s, y},
                                      {u"BottomX"_s, x + 440},
                                      {u"BottomY"_s, y + 490},
                                      {u"Width"_s, 440},
                                      {u"Height"_s, 490},
                                      {u"Code"_s, u"در %1"_s.arg(i)},
                                      {u"Color"_s, u"#%1"_s.arg(0x808080 + i * 4000, 6, 16, QChar(u'0'))},
                                      {u"BoundTop"_s, QJsonObject{{u"Value"_s, 2}}},
                                      {u"BoundLeft"_s, QJsonObject{{u"Value"_s, 4}}}});
            // A vertical cut along the piece's right edge, over the full 500 of its row.
            lines.append(QJsonObject{{u"X1"_s, x + 440}, {u"Y1"_s, y}, {u"X2"_s, x + 440}, {u"Y2"_s, y + 500}});
        }
        // The remnant and the waste strip fill the rest of the sheet without overlapping: 2700 +
        // 100 = 2800 across and 2000 + 70 = 2070 down. AreaSheet is the same sheet in square
        // metres, 2.8 × 2.07 = 5.796.
        pages.append(QJsonObject{
            {u"Width"_s, 2800},
            {u"Height"_s, 2070},
            {u"Code"_s, u"L-%1"_s.arg(p + 1)},
            {u"Pieces"_s, pieces},
            {u"Lines"_s, lines},
            {u"WeastRects"_s,
             QJsonArray{QJsonObject{{u"X"_s, 2700}, {u"Y"_s, 0}, {u"Width"_s, 100}, {u"Height"_s, 2070}}}},
            {u"ScrapRects"_s,
             QJsonArray{QJsonObject{{u"X"_s, 0}, {u"Y"_s, 2000}, {u"Width"_s, 2700}, {u"Height"_s, 70}}}},
            {u"report"_s, QJsonObject{{u"AreaSheet"_s, 5.796}, {u"AreaParts"_s, 5.1}, {u"CountParts"_s, 24}}}});
    }
    QJsonArray rows;
    for (int i = 0; i < 40; ++i)
        rows.append(QJsonObject{
            {u"Name"_s, u"ام دی اف %1"_s.arg(i)}, {u"NetArea"_s, 12.5}, {u"Area"_s, 14}, {u"Price"_s, 1e6}});
    return OptimizationResult(
        QJsonObject{{u"Pages"_s, pages}, {u"Summery"_s, QJsonObject{{u"Rows"_s, rows}, {u"AreaParts"_s, 500}}}});
}

// 200 bar layouts of eight pieces in four materials.
OptimizationResult bars()
{
    QJsonArray pages;
    for (int p = 0; p < 200; ++p) {
        QJsonArray pieces, lines;
        for (int i = 0; i < 8; ++i) {
            // Pieces of 695 at a pitch of 700 leave 5 for each cut. The last runs from 4900 to
            // 5595, so the remnant can start at 5600 and reach the bar's end at 6000.
            pieces.append(QJsonObject{{u"X1"_s, i * 700}, {u"X2"_s, i * 700 + 695}, {u"Code"_s, u"P%1"_s.arg(i)}});
            lines.append(QJsonObject{{u"X1"_s, i * 700 + 695}});
        }
        // The materials alternate from page to page, 0, 1, 2, 3, 0 and so on, giving 50 pages each
        // that are not adjacent.
        pages.append(QJsonObject{{u"IsOneDimensional"_s, true},
                                 {u"IdProduct"_s, p % 4},
                                 {u"Name"_s, u"پروفیل %1"_s.arg(p % 4)},
                                 {u"Length"_s, 6000},
                                 {u"Count"_s, 2},
                                 {u"Pieces"_s, pieces},
                                 {u"Lines"_s, lines},
                                 {u"WeastRects"_s, QJsonArray{QJsonObject{{u"X"_s, 5600}, {u"Width"_s, 400}}}}});
    }
    return OptimizationResult(
        QJsonObject{{u"Pages"_s, pages}, {u"Summery"_s, QJsonObject{{u"IsOneDimensional"_s, true}}}});
}

void reportOfTwoHundredSheets(benchmark::State &state)
{
    const OptimizationResult result = sheets();
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfReport().build(&result));
}

void reportOfTwoHundredBars(benchmark::State &state)
{
    // Without invoice rows the report prices each material from the shipped catalogue.
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"tavrin.db"_s);
    AtomicFile::write(path, AtomicFile::read(u":/db/tavrin.db"_s));
    // The shared instance has to be set before the first build, which looks up prices through it.
    DbTransaction::setInstance(std::make_unique<DbTransaction>(path));
    const OptimizationResult result = bars();
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfReport().build(&result));
    // Released before the folder, declared first and so destroyed last, deletes the file.
    DbTransaction::setInstance(nullptr);
}

} // namespace

// No iteration count is fixed here, so the library repeats the build until its timing is steady
// enough.
BENCHMARK(reportOfTwoHundredSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(reportOfTwoHundredBars)->Unit(benchmark::kMillisecond);
