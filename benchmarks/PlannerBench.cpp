/*
 * Times planner::plan on generated jobs for boards, bars and many materials. job() builds the
 * whole JSON request from a fixed seed, and the benchmarks call it before their loops, so the
 * planning alone is timed. The benchmark argument counts pieces, not sizes; it is divided by ten
 * because each size is ordered ten times.
 */
#include "planner/Planner.h"

#include <QJsonArray>
#include <benchmark/benchmark.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// A workshop job: `lines` sizes of ten pieces each, cut from boards, or from bars when `bars`.
QJsonObject job(int lines, bool bars)
{
    // The constant seed makes every run plan the same job, so timings can be compared. Adding,
    // removing or reordering draws below changes all later sizes.
    std::mt19937 random(3);
    const QJsonObject band{{u"Id"_s, 0}, {u"Name"_s, QString()}, {u"Value"_s, 0}};
    QJsonArray pieces;
    for (int i = 0; i < lines; ++i) {
        // Board pieces are 5 to 119 by 5 to 79, so the largest still fits the 366 by 183 sheet
        // even when turned. Bar pieces are 10 to 299 long with height 0, and take one random draw
        // instead of two.
        pieces.append(QJsonObject{{u"IdProduct"_s, 1},
                                  {u"Width"_s, bars ? 10.0 + random() % 290 : 5.0 + random() % 115},
                                  {u"Height"_s, bars ? 0.0 : 5.0 + random() % 75},
                                  {u"Count"_s, 10},
                                  {u"Code"_s, QString::number(i)},
                                  {u"IsRotate"_s, true},
                                  {u"BoundLeft"_s, band},
                                  {u"BoundRight"_s, band},
                                  {u"BoundTop"_s, band},
                                  {u"BoundBot"_s, band}});
    }
    // Stock of 100,000 is ten times the largest job, so even one piece per sheet would not use it
    // up.
    const QJsonArray sheets{QJsonObject{{u"IdProduct"_s, 1},
                                        {u"Width"_s, bars ? 600 : 366},
                                        {u"Height"_s, bars ? 0 : 183},
                                        {u"Code"_s, u"MDF"_s},
                                        {u"Count"_s, 100000},
                                        {u"Priority"_s, 0},
                                        {u"TrimLeft"_s, 0},
                                        {u"TrimRight"_s, 0},
                                        {u"TrimTop"_s, 0},
                                        {u"TrimBottom"_s, 0}}};
    const QJsonArray infos{
        QJsonObject{{u"Name"_s, u"MDF"_s}, {u"IdProduct"_s, 1}, {u"IsRotate"_s, true}, {u"Price"_s, u"1000"_s}}};
    const QJsonObject setting{
        {u"Thickness"_s, 0.3},
        {u"ThicknessBranch"_s, 0.4},
        {u"MinEdge"_s, 0.5},
        {u"ManulGutter"_s, QJsonObject{{u"Left"_s, 1}, {u"Right"_s, 1}, {u"Top"_s, 1}, {u"Bot"_s, 1}}},
        {u"Unit"_s, u"CM"_s},
        {u"SheetPriority"_s, u"Auto"_s},
        {u"cuttingOrigin"_s, u"TopRight"_s}};
    return {{u"Pieces"_s, pieces}, {u"Sheets"_s, sheets}, {u"Infos"_s, infos}, {u"Setting"_s, setting}};
}

void planBoards(benchmark::State &state)
{
    // An argument of 1000 gives 100 sizes of ten pieces.
    const QJsonObject request = job(static_cast<int>(state.range(0)) / 10, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(planner::plan(request));
}

void planBars(benchmark::State &state)
{
    const QJsonObject request = job(static_cast<int>(state.range(0)) / 10, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(planner::plan(request));
}

// Each size of a material of its own, with stock of its own.
void planManyMaterials(benchmark::State &state)
{
    // Starts from the one-material board job and replaces its pieces, sheets and infos; the
    // settings stay. With 10,000 pieces that makes 1,000 materials, numbered 0 to 999.
    QJsonObject request = job(static_cast<int>(state.range(0)) / 10, false);
    QJsonArray pieces = request[u"Pieces"].toArray(), sheets, infos;
    const QJsonObject sheet = request[u"Sheets"].toArray()[0].toObject();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // toObject returns a copy, so the changed piece has to be written back into the array.
        QJsonObject piece = pieces[i].toObject(), own = sheet;
        piece[u"IdProduct"] = static_cast<int>(i);
        // The sheet's id must match its piece's, since the id is what ties a size to its own stock
        // and info.
        own[u"IdProduct"] = static_cast<int>(i);
        pieces[i] = piece;
        sheets.append(own);
        infos.append(QJsonObject{{u"Name"_s, QString::number(i)}, {u"IdProduct"_s, static_cast<int>(i)}});
    }
    // The arrays were taken out as copies too, so the request keeps the old ones until these
    // assignments.
    request[u"Pieces"] = pieces;
    request[u"Sheets"] = sheets;
    request[u"Infos"] = infos;
    for (auto _ : state)
        benchmark::DoNotOptimize(planner::plan(request));
}

} // namespace

// Pieces per job; 10,000 is the largest that workshops send.
BENCHMARK(planBoards)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1);
// One iteration each, so a reported time is that of a single plan and not an average.
BENCHMARK(planBars)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1);
BENCHMARK(planManyMaterials)->Arg(10000)->Iterations(1);
