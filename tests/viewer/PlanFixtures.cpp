#include "PlanFixtures.h"

#include "local-service/planner/PlanChecks.h"
#include "planner/Planner.h"

#include <QJsonArray>
#include <cmath>

namespace PlanFixtures {

QJsonObject sheets()
{
    Job job;
    job.blade = 0.4;
    job.stock = {{244, 122, 10}};
    job.pieces = {{60, 40, 5}, {100, 30, 3}, {45.5, 80, 2}, {120, 60, 1}};
    return planner::plan(job.request());
}

QJsonObject tooFewSheets()
{
    Job job;
    job.blade = 0.4;
    job.stock = {{244, 122, 1}};
    job.pieces = {{60, 40, 12}, {100, 30, 6}, {300, 50, 1}};
    return planner::plan(job.request());
}

QJsonObject kitchen()
{
    Job job;
    job.blade = 0.4;
    job.stock = {{366, 183, 6}};
    job.pieces = {{72, 56, 6},  {80, 56, 2}, {60, 56, 2}, {56, 30, 4}, {72, 40, 4}, {72, 60, 2},
                  {240, 10, 2}, {80, 8, 4},  {60, 8, 4},  {72, 9, 2},  {100, 10, 2}};
    return planner::plan(job.request());
}

QJsonObject bars()
{
    Job job;
    job.blade = 0.5;
    job.stock = {{600, 0, 20}, {300, 0, 5, 0, 2, QStringLiteral("short")}};
    job.pieces = {{100, 0, 3}, {200, 0, 2}, {50, 0, 4}, {250, 0, 1}};
    return planner::plan(job.request());
}

QJsonObject many(int layouts, int piecesPerLayout)
{
    // Pieces as large as a grid cell fill a sheet each, so every sheet is a layout of its own.
    Job job;
    job.stock = {{1000, 1000, layouts + 1}};
    const int side = int(std::ceil(std::sqrt(double(piecesPerLayout))));
    const double cell = 1000.0 / side;
    job.pieces = {{cell, cell, layouts * side * side}};
    QJsonObject plan = planner::plan(job.request());
    // The planner merges equal layouts; give each its own page so that the tabs have as many.
    QJsonArray pages = plan[QStringLiteral("Pages")].toArray();
    if (!pages.isEmpty()) {
        QJsonObject first = pages.first().toObject();
        first[QStringLiteral("Count")] = 1;
        QJsonArray copies;
        for (int i = 0; i < layouts; ++i)
            copies.append(first);
        plan[QStringLiteral("Pages")] = copies;
    }
    return plan;
}

} // namespace PlanFixtures
