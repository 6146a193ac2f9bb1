/*
 * Hands JSON requests to planner::plan and planner::workload and checks which are taken, which are
 * refused with InvalidRequest, and how progress and cancelling behave. The helpers build a fresh
 * request from smallJob and alter one member of it, so a refusal can be put down to that member.
 * Accepted plans are checked through the summary, the pages or faultsOf, which needs the Job that
 * the request was made from. The timing test builds jobs of its own, at the largest piece count
 * that the planner takes.
 */
#include "PlanChecks.h"
#include "planner/Planner.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 4 + 2 = 6 pieces, which is the workload that a test below expects.
Job smallJob()
{
    Job job;
    job.stock = {{100, 50, 3}};
    job.pieces = {{20, 10, 4}, {30, 30, 2}};
    return job;
}

// Qt's JSON objects and arrays are values, so toArray() and toObject() give copies. The change has
// to be stored back step by step, piece into list and list into request, or it would be lost. Only
// the first line of pieces is altered; the second stays valid.
QJsonObject withPieceField(const QString &key, const QJsonValue &value)
{
    QJsonObject request = smallJob().request();
    QJsonArray pieces = request[u"Pieces"].toArray();
    QJsonObject piece = pieces[0].toObject();
    piece[key] = value;
    pieces[0] = piece;
    request[u"Pieces"] = pieces;
    return request;
}

QJsonObject withSheetField(const QString &key, const QJsonValue &value)
{
    QJsonObject request = smallJob().request();
    QJsonArray sheets = request[u"Sheets"].toArray();
    QJsonObject sheet = sheets[0].toObject();
    sheet[key] = value;
    sheets[0] = sheet;
    request[u"Sheets"] = sheets;
    return request;
}

QJsonObject withMember(const QString &key, const QJsonValue &value)
{
    QJsonObject request = smallJob().request();
    // Undefined stands for a member that is absent. Null is a value of its own: it stays in the
    // request as a member that holds null.
    if (value.isUndefined())
        request.remove(key);
    else
        request[key] = value;
    return request;
}

QJsonObject withUnit(const QJsonValue &unit)
{
    QJsonObject request = smallJob().request();
    QJsonObject setting = request[u"Setting"].toObject();
    if (unit.isUndefined())
        setting.remove(u"Unit"_s);
    else
        setting[u"Unit"] = unit;
    request[u"Setting"] = setting;
    return request;
}

} // namespace

TEST(Request, AbsurdRequestsAreRefused)
{
    // "inf" needs its own case because Qt reads that text as a number, so a check that the text
    // converts would let it through. 1e300 is finite as well, so only an upper bound can refuse
    // it.
    const struct
    {
        const char *name;
        QJsonObject request;
    } cases[] = {
        {"a negative width", withPieceField(u"Width"_s, -1)},
        {"an endless height", withPieceField(u"Height"_s, u"inf"_s)},
        {"a width that is no number", withPieceField(u"Width"_s, u"wide"_s)},
        {"no width", withPieceField(u"Width"_s, 0)},
        {"a width beyond reason", withPieceField(u"Width"_s, 1e300)},
        {"over 100000 pieces", withPieceField(u"Count"_s, 100'001)},
        {"a negative count", withPieceField(u"Count"_s, -2)},
        {"a count of none", withPieceField(u"Count"_s, 0)},
        {"half a piece", withPieceField(u"Count"_s, 1.5)},
        {"half a piece as text", withPieceField(u"Count"_s, u"2.5"_s)},
        {"negative stock", withSheetField(u"Count"_s, -1)},
        {"half a sheet", withSheetField(u"Count"_s, 0.5)},
        {"pieces that are no list", withMember(u"Pieces"_s, u"many"_s)},
        {"no pieces", withMember(u"Pieces"_s, QJsonValue::Undefined)},
        {"no sheets", withMember(u"Sheets"_s, QJsonValue::Undefined)},
        {"sheets as an object", withMember(u"Sheets"_s, QJsonObject{})},
        {"a sheet that is no record", withMember(u"Sheets"_s, QJsonArray{7})},
        {"no infos", withMember(u"Infos"_s, QJsonValue::Null)},
        {"no settings", withMember(u"Setting"_s, QJsonValue::Undefined)},
        {"settings that are no record", withMember(u"Setting"_s, QJsonArray{})},
        {"no unit", withUnit(QJsonValue::Undefined)},
        {"an unknown unit", withUnit(u"IN"_s)},
        {"a unit that is no text", withUnit(10)},
    };
    // The two functions answer a bad request differently: plan throws, while workload returns 0.
    for (const auto &c : cases) {
        EXPECT_THROW(planner::plan(c.request), planner::InvalidRequest) << c.name;
        EXPECT_EQ(planner::workload(c.request), 0) << c.name;
    }
}

TEST(Request, WhatTheApplicationSendsIsAccepted)
{
    // Counts and ids as text, whole counts written with a fraction, a unit as the settings row happens to hold it,
    // and stock that has run out.
    const QJsonObject cases[] = {
        withPieceField(u"Count"_s, u"4"_s),
        withPieceField(u"Count"_s, 4.0),
        withPieceField(u"IdProduct"_s, u"1"_s),
        withSheetField(u"Count"_s, u"3"_s),
        withSheetField(u"Count"_s, 0),
        withUnit(u"mm"_s),
        withUnit(u"MM"_s),
        withUnit(u"cm"_s),
    };
    for (const QJsonObject &request : cases)
        EXPECT_NO_THROW(planner::plan(request)) << QJsonDocument(request).toJson().toStdString();
}

TEST(Request, NumbersMayComeAsText)
{
    // Stored rows may hold their numbers as text; the sizes must still read as boards, not bars.
    QJsonObject request = smallJob().request();
    for (const QString &list : {u"Pieces"_s, u"Sheets"_s}) {
        QJsonArray records = request[list].toArray();
        // QJsonValueRef refers to the element in the array, so the assignment at the end of the
        // loop writes the record back. A QJsonValue here would be a copy, and the request would
        // keep its numbers.
        for (QJsonValueRef value : records) {
            QJsonObject record = value.toObject();
            for (const QString &key : {u"Width"_s, u"Height"_s, u"Count"_s})
                record[key] = QString::number(record[key].toDouble());
            value = record;
        }
        request[list] = records;
    }
    const QJsonObject plan = planner::plan(request);
    // The text request is held against the job with its plain numbers, so a size or count that was
    // read differently would show as a fault.
    EXPECT_EQ(faultsOf(smallJob(), plan), QStringList());
    EXPECT_FALSE(plan[u"Summery"].toObject()[u"IsOneDimensional"].toBool());
}

TEST(Request, WorkloadCountsThePieces)
{
    EXPECT_EQ(planner::workload(smallJob().request()), 6);
    EXPECT_EQ(planner::workload(withPieceField(u"Count"_s, -2)), 0);
    EXPECT_EQ(planner::workload(withPieceField(u"Width"_s, u"wide"_s)), 0);
}

TEST(Request, ProgressCanCancel)
{
    // Starting below 0 lets a first report of exactly 0 pass as rising. A value of 0 or more at
    // the end also proves that the callback ran at least once.
    double last = -1;
    bool rising = true;
    planner::plan(smallJob().request(), [&](double done) {
        // Once false, it stays false, so a single step back or a value above 1 is remembered until
        // the check after the run.
        rising = rising && done >= last && done <= 1;
        last = done;
        return true;
    });
    EXPECT_TRUE(rising);
    EXPECT_GE(last, 0);
    EXPECT_THROW(planner::plan(smallJob().request(), [](double) { return false; }), planner::Cancelled);
}

TEST(Request, ProgressComesOftenAtAnySize)
{
#ifdef TAVRIN_SANITIZED
    GTEST_SKIP() << "A sanitized build runs the search several times slower than users see it.";
#endif
    // The progress is also where a cancel is heard, so it must come often in the largest jobs as well, through the
    // search and the writing of the pages. Some run to the end, others are cancelled on the way.
    Job boards;
    boards.stock = {{366, 183, 100'000}};
    boards.pieces = {{40, 30, 100'000, true}};
    Job sizes = boards;
    sizes.pieces.clear();
    // 37 shares no factor with 115, so the 100 widths all differ, from 5 to 119. For i = 4 the
    // piece is 5 + 148 % 115 = 38 wide and 5 + 212 % 75 = 67 high. With 1000 of each, the job has
    // 100,000 pieces, the most that is accepted.
    for (int i = 0; i < 100; ++i)
        sizes.pieces.push_back({5.0 + (i * 37) % 115, 5.0 + (i * 53) % 75, 1000, true});
    Job bars;
    bars.stock = {{600, 0, 100'000}};
    // The same stepping with 89 and 290 gives 100 different lengths from 10 to 299.
    for (int i = 0; i < 100; ++i)
        bars.pieces.push_back({10.0 + (i * 89) % 290, 0, 1000});
    const struct
    {
        const char *name;
        Job job;
        // Progress returns false from this time on. A job that finishes sooner is not cancelled.
        qint64 cancelAfterMs;
    } cases[] = {
        {"boards of one size", boards, 60'000},
        {"boards of many sizes", sizes, 1500},
        {"bars", bars, 1500},
    };
    for (const auto &c : cases) {
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longest = 0;
        const auto progress = [&](double) {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
            return last < c.cancelAfterMs;
        };
        try {
            planner::plan(c.job.request(), progress);
        } catch (const planner::Cancelled &) {
        }
        // The stretch after the last report counts too, whether the run ended or was cancelled.
        // The one before the first report is covered because last starts at 0.
        longest = std::max(longest, clock.elapsed() - last);
        EXPECT_LT(longest, 500) << c.name;
    }
}

TEST(Request, NothingToCutGivesNoPages)
{
    // An empty list is a valid request with nothing to do, unlike a missing list, which is
    // refused.
    const QJsonObject plan = planner::plan(withMember(u"Pieces"_s, QJsonArray{}));
    EXPECT_TRUE(plan[u"Pages"].toArray().isEmpty());
    EXPECT_EQ(plan[u"Summery"].toObject()[u"CountSheets"].toInt(), 0);
}
