#include "PlanChecks.h"
#include "planner/Planner.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

Job smallJob()
{
    Job job;
    job.stock = {{100, 50, 3}};
    job.pieces = {{20, 10, 4}, {30, 30, 2}};
    return job;
}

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

} // namespace

TEST(Request, AbsurdRequestsAreRefused)
{
    QJsonObject notAList = smallJob().request();
    notAList[u"Pieces"] = u"many"_s;
    QJsonObject notARecord = smallJob().request();
    notARecord[u"Sheets"] = QJsonArray{7};
    const QJsonObject cases[] = {
        withPieceField(u"Width"_s, -1),
        withPieceField(u"Height"_s, u"inf"_s),
        withPieceField(u"Width"_s, u"wide"_s),
        withPieceField(u"Width"_s, 0),
        withPieceField(u"Width"_s, 1e300),
        withPieceField(u"Count"_s, 100'001),
        withPieceField(u"Count"_s, -2),
        notAList,
        notARecord,
    };
    for (const QJsonObject &request : cases)
        EXPECT_THROW(planner::plan(request), planner::InvalidRequest);
}

TEST(Request, NumbersMayComeAsText)
{
    // Stored rows may hold their numbers as text; the sizes must still read as boards, not bars.
    QJsonObject request = smallJob().request();
    for (const QString &list : {u"Pieces"_s, u"Sheets"_s}) {
        QJsonArray records = request[list].toArray();
        for (QJsonValueRef value : records) {
            QJsonObject record = value.toObject();
            for (const QString &key : {u"Width"_s, u"Height"_s, u"Count"_s})
                record[key] = QString::number(record[key].toDouble());
            value = record;
        }
        request[list] = records;
    }
    const QJsonObject plan = planner::plan(request);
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
    double last = -1;
    bool rising = true;
    planner::plan(smallJob().request(), [&](double done) {
        rising = rising && done >= last && done <= 1;
        last = done;
        return true;
    });
    EXPECT_TRUE(rising);
    EXPECT_GE(last, 0);
    EXPECT_THROW(planner::plan(smallJob().request(), [](double) { return false; }), planner::Cancelled);
}

TEST(Request, NothingToCutGivesNoPages)
{
    const QJsonObject plan = planner::plan(QJsonObject{});
    EXPECT_TRUE(plan[u"Pages"].toArray().isEmpty());
    EXPECT_EQ(plan[u"Summery"].toObject()[u"CountSheets"].toInt(), 0);
}
