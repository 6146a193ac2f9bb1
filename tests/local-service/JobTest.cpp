#include "BoardJob.h"
#include "Service.h"
#include "support/Testing.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <thread>

namespace {

// The plan without the time that it took, which is all that may differ between runs.
QJsonObject plan(const Service::Reply &reply)
{
    QJsonObject plan = reply.body;
    QJsonObject summary = plan["Summery"].toObject();
    summary.remove("ElapsedMS");
    plan["Summery"] = summary;
    return plan;
}

constexpr int small = 8;
constexpr int large = 3000;
// Just enough to be queued.
constexpr int queued = 600;

// Polls as the client does, until the job ends; returns the replies seen.
QList<QJsonObject> follow(Service &service, const Service::Keys &keys, const QString &id)
{
    QList<QJsonObject> seen;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const auto status = service.call(keys, "GET", "/api/v2/calc/status/" + id.toStdString());
        EXPECT_EQ(status.status, 200);
        seen << status.body;
        const QString word = status.body["status"].toString();
        if (status.status != 200 || word == "completed" || word == "failed" || word == "canceled"
            || clock.elapsed() > 30000)
            return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A queued job of one size of piece, which the boards hold in the same grid however long the search runs, so that
// its result has the same length on a slow machine too.
QJsonObject evenJob()
{
    QJsonObject job = boardJob(queued);
    QJsonArray pieces = job["Pieces"].toArray();
    QJsonObject piece = pieces.first().toObject();
    piece["Width"] = 67;
    piece["Height"] = 48;
    piece["Count"] = queued;
    job["Pieces"] = QJsonArray{piece};
    return job;
}

// A queued job run to its end; its id.
QString ended(Service &service, const Service::Keys &keys, const QJsonObject &job = boardJob(queued))
{
    const auto accepted = service.call(keys, "POST", "/api/v2/calc", job);
    EXPECT_EQ(accepted.status, 202);
    const QString id = accepted.body["operationId"].toString();
    EXPECT_EQ(follow(service, keys, id).last()["status"], "completed");
    return id;
}

// The statuses of a job's status and result.
std::pair<int, int> kept(Service &service, const Service::Keys &keys, const QString &id)
{
    return {service.call(keys, "GET", "/api/v2/calc/status/" + id.toStdString()).status,
            service.call(keys, "GET", "/api/v2/calc/result/" + id.toStdString()).status};
}

QJsonArray inboxRules(Service &service, const Service::Keys &keys)
{
    QJsonArray rules;
    for (const QJsonValue &n : QJsonDocument::fromJson(service.call(keys, "GET", "/api/v1/historybox").text).array())
        rules.append(n["RuleCode"]);
    return rules;
}

} // namespace

TEST(Job, ASmallJobIsAnsweredAtOnceAndAlwaysAlike)
{
    Service service;
    const Service::Keys keys = service.signIn();
    const auto first = service.call(keys, "POST", "/api/v2/calc", boardJob(small));
    ASSERT_EQ(first.status, 200);
    EXPECT_FALSE(first.body["Pages"].toArray().isEmpty());
    EXPECT_EQ(plan(service.call(keys, "POST", "/api/v2/calc", boardJob(small))), plan(first));
    EXPECT_EQ(inboxRules(service, keys), QJsonArray{"FIRST_OPTIMIZATION_SUCCESS"});
}

TEST(Job, ALargeJobIsQueuedAndFollowedToItsResult)
{
    Service service;
    const Service::Keys keys = service.signIn();
    const auto accepted = service.call(keys, "POST", "/api/v2/calc", boardJob(large));
    ASSERT_EQ(accepted.status, 202);
    const QString id = accepted.body["operationId"].toString();
    ASSERT_EQ(id.size(), 32);
    EXPECT_GE(accepted.body["checkAfterMs"].toInt(), 500);

    const QList<QJsonObject> seen = follow(service, keys, id);
    ASSERT_EQ(seen.last()["status"], "completed");
    double progress = 0;
    for (const QJsonObject &status : seen) {
        EXPECT_GE(status["progress"].toDouble(), progress);
        progress = status["progress"].toDouble();
        if (status["status"] != "completed") {
            EXPECT_LT(progress, 100);
        }
    }
    EXPECT_EQ(progress, 100);

    const Service::Keys other = service.signIn("09120000002");
    const std::string result = "/api/v2/calc/result/" + id.toStdString();
    EXPECT_EQ(service.call(other, "GET", result).status, 404);
    EXPECT_EQ(service.call(other, "GET", "/api/v2/calc/status/" + id.toStdString()).status, 404);
    EXPECT_EQ(service.call(other, "DELETE", "/api/v2/calc/" + id.toStdString()).status, 404);

    const auto fetched = service.call(keys, "GET", result);
    ASSERT_EQ(fetched.status, 200);
    EXPECT_FALSE(fetched.body["Pages"].toArray().isEmpty());

    const auto again = service.call(keys, "POST", "/api/v2/calc", boardJob(large));
    const QString second = again.body["operationId"].toString();
    ASSERT_EQ(follow(service, keys, second).last()["status"], "completed");
#ifndef TAVRIN_SANITIZED // there the search's time limit comes first, so plans depend on the machine's speed
    EXPECT_EQ(plan(service.call(keys, "GET", "/api/v2/calc/result/" + second.toStdString())), plan(fetched));
#endif
}

TEST(Job, AQueuedJobShowsItsPlaceAndCanBeCancelled)
{
    Service service(0);
    const Service::Keys keys = service.signIn();
    QStringList ids;
    for (int i = 0; i < 4; ++i) {
        const auto accepted = service.call(keys, "POST", "/api/v2/calc", boardJob(large));
        ASSERT_EQ(accepted.status, 202);
        EXPECT_EQ(accepted.body["status"], "queued");
        EXPECT_EQ(accepted.body["queue"].toObject(), (QJsonObject{{"position", i + 1}, {"total", i + 1}}));
        ids << accepted.body["operationId"].toString();
    }
    EXPECT_EQ(service.call(keys, "POST", "/api/v2/calc", boardJob(large)).body["error"], "too_many_jobs");
    EXPECT_EQ(service.call(keys, "GET", "/api/v2/calc/result/" + ids[0].toStdString()).status, 409);

    EXPECT_EQ(service.call(keys, "DELETE", "/api/v2/calc/" + ids[0].toStdString()).status, 202);
    EXPECT_EQ(service.call(keys, "GET", "/api/v2/calc/status/" + ids[0].toStdString()).body["status"], "canceled");
    EXPECT_EQ(service.call(keys, "GET", "/api/v2/calc/result/" + ids[0].toStdString()).body["error"], "job_canceled");
    EXPECT_EQ(service.call(keys, "GET", "/api/v2/calc/status/" + ids[1].toStdString()).body["queue"].toObject(),
              (QJsonObject{{"position", 1}, {"total", 3}}));
    EXPECT_EQ(service.call(keys, "POST", "/api/v2/calc", boardJob(large)).status, 202);
    EXPECT_EQ(service.call(keys, "GET", "/api/v2/calc/status/0123456789abcdef0123456789abcdef").status, 404);
}

TEST(Job, ARunningJobStopsWhenCancelled)
{
    Service service(1);
    const Service::Keys keys = service.signIn();
    // Runs for a second or more.
    const QString id = service.call(keys, "POST", "/api/v2/calc", boardJob(20000)).body["operationId"].toString();
    const std::string status = "/api/v2/calc/status/" + id.toStdString();
    QElapsedTimer clock;
    clock.start();
    while (service.call(keys, "GET", status).body["status"] == "queued" && clock.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(service.call(keys, "GET", status).body["status"], "running");

    EXPECT_EQ(service.call(keys, "DELETE", "/api/v2/calc/" + id.toStdString()).status, 202);
    const QList<QJsonObject> seen = follow(service, keys, id);
    EXPECT_EQ(seen.last()["status"], "canceled");
    EXPECT_LT(seen.last()["progress"].toInt(), 100);
    // The worker is free again.
    const QString next = service.call(keys, "POST", "/api/v2/calc", boardJob(large)).body["operationId"].toString();
    EXPECT_EQ(follow(service, keys, next).last()["status"], "completed");
}

TEST(Job, TheServiceStopsPromptlyWhileTheLargestJobRuns)
{
    Service service(1);
    const Service::Keys keys = service.signIn();
    const QString id = service.call(keys, "POST", "/api/v2/calc", boardJob(100'000)).body["operationId"].toString();
    const std::string status = "/api/v2/calc/status/" + id.toStdString();
    QElapsedTimer clock;
    clock.start();
    while (service.call(keys, "GET", status).body["status"] == "queued" && clock.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(service.call(keys, "GET", status).body["status"], "running");
    // Well into the job, past the first stretches of its search.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));

    clock.restart();
    service.restart();
#ifdef TAVRIN_SANITIZED
    // The checkers slow every step several times over while the rest of the suite runs beside; the optimised build
    // holds the tight bound.
    EXPECT_LT(clock.elapsed(), 2000);
#else
    EXPECT_LT(clock.elapsed(), 500);
#endif
    EXPECT_EQ(service.call(keys, "POST", "/api/v2/calc", boardJob(small)).status, 200);
}

TEST(Job, AMalformedOrAbsurdJobIsRefusedAndHarmsNothing)
{
    Service service;
    const Service::Keys keys = service.signIn();
    auto with = [](const char *member, const QJsonValue &value) {
        QJsonObject request = boardJob(small);
        QJsonArray pieces = request["Pieces"].toArray();
        QJsonObject piece = pieces[0].toObject();
        piece[member] = value;
        pieces[0] = piece;
        request["Pieces"] = pieces;
        return QJsonDocument(request).toJson(QJsonDocument::Compact);
    };
    const struct
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        {"broken JSON", R"({"Pieces":)"},
        {"not an object", "[]"},
        {"a negative width", with("Width", -30)},
        {"a zero height", with("Height", 0)},
        {"a width that is no number", with("Width", "wide")},
        {"an endless width", QByteArray(with("Width", 12345)).replace("12345", "1e999")},
        {"a negative count", with("Count", -1)},
        {"over 100000 pieces", with("Count", 100001)},
        {"half a piece", with("Count", 1.5)},
        {"no settings", QJsonDocument(QJsonObject{{"Pieces", boardJob(small)["Pieces"]}}).toJson()},
    };
    for (const auto &c : cases) {
        const auto reply = service.call(keys, "POST", "/api/v2/calc", c.body);
        EXPECT_GE(reply.status, 400) << c.name;
        EXPECT_LT(reply.status, 500) << c.name;
        EXPECT_FALSE(reply.body["error"].toString().isEmpty()) << c.name;
    }
    const QByteArray huge(Server::bodyLimit + 1, ' ');
    EXPECT_EQ(service.call(keys, "POST", "/api/v2/calc", huge).status, 413);
    EXPECT_EQ(service.call(keys, "POST", "/api/v2/calc", boardJob(small)).status, 200);
}

TEST(Job, OnlyTheNewestEndedJobsOfAnAccountAreKept)
{
    Limits limits;
    limits.keptPerAccount = 2;
    Service service(2, limits);
    const Service::Keys keys = service.signIn();
    const Service::Keys other = service.signIn("09120000002");
    const QString others = ended(service, other);
    const QStringList ids{ended(service, keys), ended(service, keys), ended(service, keys)};
    // A dropped job is answered as one that never was.
    EXPECT_EQ(kept(service, keys, ids[0]), std::pair(404, 404));
    EXPECT_EQ(kept(service, keys, ids[1]), std::pair(200, 200));
    EXPECT_EQ(kept(service, keys, ids[2]), std::pair(200, 200));
    EXPECT_EQ(kept(service, other, others), std::pair(200, 200));
}

TEST(Job, ResultsAreKeptOnlyUpToABoundInAll)
{
    Limits limits;
    {
        Service probe;
        const Service::Keys keys = probe.signIn();
        const QString id = ended(probe, keys, evenJob());
        limits.keptBytes = probe.call(keys, "GET", "/api/v2/calc/result/" + id.toStdString()).text.size() * 5 / 2;
    }
    Service service(2, limits);
    const Service::Keys keys = service.signIn();
    const Service::Keys other = service.signIn("09120000002");
    const QString oldest = ended(service, keys, evenJob());
    const QString others = ended(service, other, evenJob());
    const QString newest = ended(service, keys, evenJob());
    EXPECT_EQ(kept(service, keys, oldest), std::pair(404, 404));
    EXPECT_EQ(kept(service, other, others), std::pair(200, 200));
    EXPECT_EQ(kept(service, keys, newest), std::pair(200, 200));
}
