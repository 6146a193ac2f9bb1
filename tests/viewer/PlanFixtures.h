#pragma once

#include <QJsonObject>

// Real results, made by the local service's planner from small jobs.
namespace PlanFixtures {

// Two sheet layouts with pieces, remnants and cuts.
QJsonObject sheets();
// One sheet for more pieces than it holds, and a piece larger than any sheet.
QJsonObject tooFewSheets();
// A kitchen's carcasses, doors and thin strips (plinths, rails, fillers) on 366 × 183 sheets, which leave thin
// remnant strips beside the pieces.
QJsonObject kitchen();
// Bars of two lengths.
QJsonObject bars();
// Many layouts, for the benchmarks.
QJsonObject many(int layouts, int piecesPerLayout);

} // namespace PlanFixtures
