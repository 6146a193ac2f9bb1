#include "PlanChecks.h"
#include "planner/Planner.h"

#include <QJsonArray>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {

QJsonObject withSetting(QJsonObject request, const QString &key, const QJsonValue &value)
{
    QJsonObject s = request[u"Setting"].toObject();
    s[key] = value;
    request[u"Setting"] = s;
    return request;
}

} // namespace

TEST(BarPlan, RandomJobsCanBeCutAsDrawn)
{
    std::mt19937 random(5);
    for (int round = 0; round < 30; ++round) {
        Job job;
        const double length = 200 + random() % 500;
        job.blade = round % 3 == 0 ? 0 : 0.4;
        job.corner = round % 2 ? u"TopLeft"_s : u"BottomRight"_s;
        job.stock = {{length, 0, round % 4 == 0 ? 3 : 1000, round % 2 ? 2.0 : 0.0}};
        if (round % 5 == 0)
            job.stock.push_back({length / 2, 0, 4, 0, 2, u"short"_s});
        const int lines = 1 + static_cast<int>(random() % 20);
        for (int i = 0; i < lines; ++i)
            job.pieces.push_back(
                {5.0 + random() % static_cast<int>(length * 0.7), 0, 1 + static_cast<int>(random() % 6)});
        const QJsonObject plan = planner::plan(job.request());
        EXPECT_EQ(faultsOf(job, plan), QStringList()) << "round " << round;
        const QJsonObject summary = plan[u"Summery"].toObject();
        EXPECT_TRUE(summary[u"IsOneDimensional"].toBool());
#ifndef TAVRIN_SANITIZED // there the search's time limit may come first, so plans depend on the machine's speed
        EXPECT_EQ(withoutTiming(planner::plan(job.request())), withoutTiming(plan)) << "round " << round;
#endif
    }
}

TEST(BarPlan, PiecesThatFillBarsExactlyUseNoMoreBars)
{
    // Twelve pieces that make four bars exactly, blade included.
    Job job;
    job.blade = 0.5;
    job.stock = {{151, 0, 100}};
    job.pieces = {{50, 0, 3}, {60, 0, 3}, {40, 0, 3}, {30, 0, 3}, {20, 0, 3}, {70.5, 0, 3}};
    // 50 + 60 + 40 with two blades = 151; 30 + 20 + 70.5 + ... fill the rest.
    const QJsonObject plan = planner::plan(job.request());
    EXPECT_EQ(faultsOf(job, plan), QStringList());
    EXPECT_LE(plan[u"Summery"].toObject()[u"CountSheets"].toInt(), 6);
}

TEST(BarPlan, AShortRestMovesTheLastCut)
{
    // Three pieces of 45 leave 15 of a 150 bar; with a shortest rest of 20 only two go on a bar.
    struct Case
    {
        double shortest;
        int bars;
    };
    for (const Case &c : {Case{0, 2}, Case{20, 3}, Case{15, 2}}) {
        Job job;
        job.stock = {{150, 0, 10}};
        job.pieces = {{45, 0, 6}};
        const QJsonObject plan
            = planner::plan(withSetting(job.request(), u"MinimumOneDimensionalRemnantLength"_s, c.shortest));
        EXPECT_EQ(faultsOf(job, plan), QStringList());
        EXPECT_EQ(plan[u"Summery"].toObject()[u"CountSheets"].toInt(), c.bars) << c.shortest;
    }
}

TEST(BarPlan, BarPagesCarryTheirFigures)
{
    Job job;
    job.blade = 1;
    job.stock = {{100, 0, 5, 2}};
    job.pieces = {{40, 0, 2}, {30, 0, 1}};
    const QJsonObject plan = planner::plan(withSetting(job.request(), u"WeastWidthBranch"_s, 10));
    EXPECT_EQ(faultsOf(job, plan), QStringList());
    const QJsonArray pages = plan[u"Pages"].toArray();
    ASSERT_EQ(pages.size(), 2);
    const QJsonObject summary = plan[u"Summery"].toObject();
    EXPECT_EQ(summary[u"CountSheets"].toInt(), 2);
    EXPECT_EQ(summary[u"CountParts"].toInt(), 3);
    EXPECT_NEAR(summary[u"PercentParts"].toDouble(), 55, 1e-9);
    EXPECT_NEAR(summary[u"LengthParts"].toDouble(), 110, 1e-9);
    for (const QJsonValue &value : pages) {
        const QJsonObject page = value.toObject();
        EXPECT_TRUE(page[u"IsOneDimensional"].toBool());
        EXPECT_EQ(page[u"report"].toObject()[u"LengthSheet"].toDouble(), 100);
    }
    // 40 + 40 and a blade leave 100 - 4 - 81 - 1 = 14 as a remnant; the bar with 30 keeps 100 - 4 - 31 = 65.
    double remnant = 0;
    for (const QJsonValue &value : pages)
        for (const QJsonValue &rect : value.toObject()[u"WeastRects"].toArray())
            remnant += rect.toObject()[u"Width"].toDouble();
    EXPECT_NEAR(remnant, 14 + 65, 1e-9);
}

TEST(BarPlan, TheRestGathersAtTheNamedEnd)
{
    struct Case
    {
        QString corner;
        double start;
    };
    for (const Case &c : {Case{u"TopRight"_s, 1}, Case{u"BottomLeft"_s, 69}}) {
        Job job;
        job.stock = {{100, 0, 1, 1}};
        job.pieces = {{30, 0, 1}};
        const QJsonObject plan = planner::plan(withSetting(job.request(), u"cuttingOrigin"_s, c.corner));
        EXPECT_EQ(faultsOf(job, plan), QStringList());
        const QJsonObject page = plan[u"Pages"].toArray()[0].toObject();
        EXPECT_EQ(page[u"Pieces"].toArray()[0].toObject()[u"TopX"].toDouble(), c.start) << qPrintable(c.corner);
        EXPECT_EQ(page[u"Length"].toDouble(), 100);
    }
}
