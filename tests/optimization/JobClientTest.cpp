#include "optimization/OptimizationJobClient.h"

#include "../data/Database.h"
#include "localization/I18n.h"
#include "service/HmacSignatureHelper.h"
#include "state/PubValue.h"
#include "support/LogLines.h"
#include "support/RawServer.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using Reply = ScriptedServer::Reply;

namespace {

const QString &Token = ScriptedServer::Token;
const QByteArray &Refreshed = ScriptedServer::Refreshed;
const QByteArray Layout = R"({"Pages": [{"Width": 366, "Height": 183}], "Summery": {"PercentParts": 81.5}})";
const QString Calc = u"/api/v2/calc"_s;
const QString Body = uR"({"Pieces":[]})"_s;

qint64 s_now = 1000;

class JobClientTest : public testing::Test
{
protected:
    JobClientTest()
    {
        server.signIn(Token, {{u"userId"_s, u"u-17"_s}});
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, u"Job"_s, u""_s, u"None"_s, 2});
        PubValue::PROJECT_ID = db.getLastOrderId();
        OptimizationJobClient::clockMs = [] { return s_now; };

        QObject::connect(&client, &OptimizationJobClient::progressOpened, [this] { events << u"opened"_s; });
        QObject::connect(&client, &OptimizationJobClient::progressClosed, [this] { events << u"closed"_s; });
        QObject::connect(&client, &OptimizationJobClient::verificationNeeded, [this] { events << u"verify"_s; });
        QObject::connect(&client, &OptimizationJobClient::succeeded, [this] { events << u"succeeded"_s; });
        QObject::connect(&client, &OptimizationJobClient::progressChanged,
                         [this](const QString &status, const QVariant &position) {
                             statuses << status + (position.isNull() ? u""_s : u"@"_s + position.toString());
                         });
        QObject::connect(&client, &OptimizationJobClient::message,
                         [this](const QString &key, const QString &text, int holdMs) {
                             messages << u"%1 %2"_s.arg(key).arg(holdMs);
                             lastText = text;
                         });
    }

    ~JobClientTest() override
    {
        OptimizationJobClient::clockMs = nullptr;
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    // Runs until the run has ended one way or another.
    void runToEnd(const std::optional<QJsonObject> &context = std::nullopt)
    {
        client.start(Body, context);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client.isRunning(); }, 15000)) << events.join(u' ');
    }

    std::optional<OrderResultRow> stored()
    {
        const QList<OrderResultRow> rows = DbTransaction::getInstance().getOrderResult(PubValue::PROJECT_ID).rows();
        return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
    }

    TestDevice device{u"android-myket"_s};
    Database file;
    ScriptedServer server;
    OptimizationJobClient client;
    QStringList events, statuses, messages;
    QString lastText;
};

} // namespace

TEST_F(JobClientTest, ADirectResultIsHeldAndStoredWithItsRequest)
{
    server.script("POST", Calc, {{.status = 200, .body = Layout}});
    const QJsonObject context{{u"orderId"_s, PubValue::PROJECT_ID}, {u"sourceRows"_s, QJsonArray{}}};
    s_now = 1000;
    client.start(Body, context);
    s_now = 7600;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.isRunning(); }, 10000));

    EXPECT_EQ(events, (QStringList{u"opened"_s, u"closed"_s, u"succeeded"_s}));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(server.requestsTo(Calc).size(), 1);
    EXPECT_EQ(server.requestsTo(Calc)[0].body, Body.toUtf8());
    EXPECT_FALSE(server.requestsTo(Calc)[0].header("X-Signature").isEmpty());
    EXPECT_EQ(PubValue::Payload, Body);
    ASSERT_TRUE(PubValue::JSON);
    EXPECT_EQ(PubValue::INVENTORY_CONTEXT, context);
    const auto row = stored();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->payloadJson, Body);
    EXPECT_EQ(row->efficiency, 81.5);
    EXPECT_EQ(row->durationSeconds, 7);
    EXPECT_FALSE(row->inventoryContext.isEmpty());
}

TEST_F(JobClientTest, AQueuedJobIsPolledUntilDoneAndThenFetched)
{
    server.script(
        "POST", Calc,
        {{.status = 202, .body = R"({"operationId": "op 1/x", "status": "queued", "queue": {"position": 3, "total": 9},
                                "checkAfterMs": 100})"}});
    const QString id = u"op%201%2Fx"_s;
    server.script("GET", u"/api/v2/calc/status/"_s + id,
                  {{.body = R"({"status": "running", "progress": 40, "checkAfterMs": 60000})"},
                   {.body = R"({"status": "running", "progress": 100})"}});
    server.script("GET", u"/api/v2/calc/result/"_s + id, {{.body = Layout}});
    runToEnd();

    EXPECT_EQ(events.last(), u"succeeded");
    EXPECT_EQ(client.pollDelayMs(), 500) << "the first delay stands for the whole run";
    EXPECT_EQ(statuses, (QStringList{u"queued@3"_s, u"running"_s, u"running"_s, u"completed"_s, u"completed"_s}));
    EXPECT_EQ(server.requestsTo(u"/api/v2/calc/status/"_s + id).size(), 2);
    EXPECT_TRUE(client.operationId().isEmpty());
    EXPECT_TRUE(stored());
}

TEST_F(JobClientTest, RepliesEndTheRunWithTheirMessage)
{
    const struct
    {
        int status;
        QByteArray body;
        const char *message;
    } cases[] = {
        {403, "no json", "newProject.optimizeError 2000"},
        {409, R"({"detail": "x"})", "newProject.optimizeError 2000"},
        {429, R"({"error": "quota"})", "newProject.rateLimit 2000"},
        {503, "", "newProject.serverUpdating 2000"},
        {400, "", "newProject.optimizeError 3000"},
        {200, R"({"Pages": []})", "newProject.unsuitableDimensions 3000"},
        {200, R"({"Summery": {}})", "newProject.unsuitableDimensions 3000"},
        {200, "{broken", "newProject.optimizeError 3000"},
        {200, "plain", "newProject.optimizeError 3000"},
        {200, R"({"error": "invalid_signature"})", "newProject.authError 2000"},
        {202, R"({"error": "timestamp_out_of_window"})", "newProject.deviceTimeError 2000"},
        {202, R"({"status": "queued"})", "newProject.optimizeError 3000"},
        {202, R"({"operationId": "", "status": "queued"})", "newProject.optimizeError 3000"},
        {202, R"({"operationId": "..", "status": "queued"})", "newProject.optimizeError 3000"},
        {202, R"({"operationId": "9", "status": "canceled"})", "newProject.optimizeError 3000"},
    };
    for (const auto &c : cases) {
        server.script("POST", Calc, {{.status = c.status, .body = c.body}});
        messages.clear();
        runToEnd();
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)}) << c.status << " " << c.body.constData();
        EXPECT_FALSE(PubValue::JSON) << c.body.constData();
    }
    EXPECT_EQ(server.requestsTo(u"/api/v2/calc/status/9"_s).size(), 0);
    EXPECT_FALSE(stored());
}

TEST_F(JobClientTest, TheSignatureCodeIsShownInParentheses)
{
    server.script("POST", Calc, {{.status = 400, .body = R"({"error": "invalid_signature"})"}});
    runToEnd();
    EXPECT_EQ(messages, QStringList{u"newProject.authError 2000"_s});
    EXPECT_EQ(lastText, I18n::t(u"newProject.authError"_s) + u" (invalid_signature)"_s);
}

TEST_F(JobClientTest, PollsAndFetchesThatGoWrongEndTheRun)
{
    server.script("POST", Calc,
                  {{.status = 202, .body = R"({"operationId": 12345678901234567890, "status": "queued"})"}});
    // The id keeps every digit that the service wrote.
    const QString status = u"/api/v2/calc/status/12345678901234567890"_s;
    server.script("GET", status, {{.body = R"({"status": "completed"})"}});
    server.script("GET", u"/api/v2/calc/result/12345678901234567890"_s, {{.body = R"({"Summery": {}})"}});
    runToEnd();
    EXPECT_EQ(messages, QStringList{u"newProject.optimizeError 3000"_s}) << "a job result without layouts list";
    EXPECT_EQ(client.pollDelayMs(), 2500);

    server.script("GET", status, {{.status = 404}});
    messages.clear();
    runToEnd();
    EXPECT_EQ(messages, QStringList{u"newProject.optimizeError 3000"_s});
}

TEST_F(JobClientTest, ARefusedTokenIsRefreshedAndTheRequestReplayed)
{
    server.script("POST", Calc, {{.status = 401}, {.status = 200, .body = Layout}});
    server.script("POST", u"/auth/refresh"_s, {{.body = Refreshed}});
    runToEnd();
    EXPECT_EQ(events.last(), u"succeeded");
    const auto posts = server.requestsTo(Calc);
    ASSERT_EQ(posts.size(), 2);
    EXPECT_NE(posts[0].header("Idempotency-Key"), posts[1].header("Idempotency-Key"));
    EXPECT_EQ(PubValue::getSecureValue(u"refresh_token"_s), u"r2");
}

TEST_F(JobClientTest, NewTokensTheDeviceRefusesEndTheRunByWhatRefusedThem)
{
    server.script("POST", Calc, {{.status = 401}});
    server.script("POST", u"/auth/refresh"_s, {{.body = Refreshed}});
    device.refuseStoreWrites();
    runToEnd();
    device.allowStoreWrites();
    EXPECT_EQ(messages, QStringList{u"common.saveError.device 3000"_s});
    EXPECT_EQ(server.requestsTo(Calc).size(), 1);
}

TEST_F(JobClientTest, ASigningFaultAnsweredWith401EndsTheRunWithoutARefreshLoop)
{
    const QString status = u"/api/v2/calc/status/op-3"_s;
    const QByteArray accepted = R"({"operationId": "op-3", "status": "queued", "checkAfterMs": 100})";
    const struct
    {
        QList<Reply> job, poll, refresh;
        QString message, text;
    } cases[] = {
        {{{.status = 401, .body = R"({"error": "timestamp_out_of_window"})"}},
         {},
         {{.body = Refreshed}},
         u"newProject.deviceTimeError 2000"_s,
         I18n::t(u"newProject.deviceTimeError"_s)},
        {{{.status = 202, .body = accepted}},
         {{.status = 401, .body = R"({"error": "invalid_signature"})"}},
         {{.body = Refreshed}},
         u"newProject.authError 2000"_s,
         I18n::t(u"newProject.authError"_s) + u" (invalid_signature)"_s},
        {{{.status = 401, .body = "{broken"}}, {}, {{.body = Refreshed}}, u"newProject.optimizeError 3000"_s, {}},
        // The refresh itself refused for the signing headers it carries.
        {{{.status = 401}},
         {},
         {{.status = 401, .body = R"({"error": "replay_detected"})"}},
         u"newProject.authError 2000"_s,
         I18n::t(u"newProject.authError"_s) + u" (replay_detected)"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ScriptedServer own;
        own.signIn(Token, {{u"userId"_s, u"u-17"_s}});
        own.script("POST", Calc, c.job);
        own.script("GET", status, c.poll);
        own.script("POST", u"/auth/refresh"_s, c.refresh);
        messages.clear();
        events.clear();
        runToEnd();
        EXPECT_EQ(messages, QStringList{c.message});
        if (!c.text.isEmpty()) {
            EXPECT_EQ(lastText, c.text);
        }
        EXPECT_EQ(own.requestsTo(Calc).size(), 1);
        EXPECT_LE(own.requestsTo(u"/auth/refresh"_s).size(), 1);
        EXPECT_FALSE(events.contains(u"verify"_s));
        EXPECT_EQ(PubValue::getSecureValue(u"refresh_token"_s), u"r1"_s) << "the tokens stay as they were";
    }
}

TEST_F(JobClientTest, ARefreshCarriesTheJobsSigningSet)
{
    // Whether a request's signing headers are the ones signed over this method, path and body.
    const auto signedOver = [](const ScriptedServer::Request &request, const QString &method, const QString &path,
                               const QByteArray &body) {
        return request.header("X-Signature")
            == HmacSignatureHelper::computeSignature(method, path, body, request.header("X-Timestamp").toLongLong(),
                                                     QString::fromLatin1(request.header("X-Nonce")), u"secret"_s)
                   .toLatin1();
    };
    const QString status = u"/api/v2/calc/status/op-4"_s;
    server.script("POST", Calc, {{.status = 202, .body = R"({"operationId": "op-4", "status": "queued"})"}});
    server.script("GET", status, {{.status = 401}, {.status = 401}, {.body = R"({"status": "completed"})"}});
    server.script("GET", u"/api/v2/calc/result/op-4"_s, {{.body = Layout}});
    server.script("POST", u"/auth/refresh"_s, {{.body = Refreshed}});
    runToEnd();
    ASSERT_EQ(events.last(), u"succeeded"_s);

    // The first refused poll's refresh carries the set built for the job's POST, not the poll's own.
    const auto post = server.requestsTo(Calc).first();
    const auto polls = server.requestsTo(status);
    const auto refreshes = server.requestsTo(u"/auth/refresh"_s);
    ASSERT_EQ(refreshes.size(), 2);
    EXPECT_EQ(refreshes[0].header("X-Nonce"), post.header("X-Nonce"));
    EXPECT_EQ(refreshes[0].header("X-Signature"), post.header("X-Signature"));
    EXPECT_NE(refreshes[0].header("X-Nonce"), polls[0].header("X-Nonce"));
    // The replayed poll signed the set anew, as a GET of the job's path; the poll itself is signed for its own.
    EXPECT_TRUE(signedOver(refreshes[1], u"GET"_s, Calc, {}));
    EXPECT_TRUE(signedOver(polls[1], u"GET"_s, status, {}));

    // A cancel leaves a set signed over nothing, which the refresh of a refused cancel carries.
    server.script("POST", Calc, {{.status = 202, .body = R"({"operationId": "op-5", "status": "queued"})"}});
    server.script("DELETE", u"/api/v2/calc/op-5"_s, {{.status = 401}, {.status = 202}});
    client.start(Body, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.operationId() == u"op-5"_s; }, 10000));
    client.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(u"/api/v2/calc/op-5"_s).size() == 2; }, 10000));
    const auto cancelRefresh = server.requestsTo(u"/auth/refresh"_s).last();
    EXPECT_TRUE(signedOver(cancelRefresh, u"DELETE"_s, u""_s, {}));
    EXPECT_TRUE(signedOver(server.requestsTo(u"/api/v2/calc/op-5"_s).first(), u"DELETE"_s, u"/api/v2/calc/op-5"_s, {}));

    // A refused result fetch's refresh carries the set of the job's POST too, not one built for the fetch.
    const QString result = u"/api/v2/calc/result/op-6"_s;
    server.script("POST", Calc,
                  {{.status = 202, .body = R"({"operationId": "op-6", "status": "queued", "checkAfterMs": 500})"}});
    server.script("GET", u"/api/v2/calc/status/op-6"_s, {{.body = R"({"status": "completed"})"}});
    server.script("GET", result, {{.status = 401}, {.body = Layout}});
    events.clear();
    runToEnd();
    ASSERT_EQ(events.last(), u"succeeded"_s);
    const auto jobPost = server.requestsTo(Calc).last();
    const auto fetches = server.requestsTo(result);
    const auto fetchRefresh = server.requestsTo(u"/auth/refresh"_s).last();
    ASSERT_EQ(fetches.size(), 2);
    EXPECT_EQ(server.requestsTo(u"/auth/refresh"_s).size(), 4);
    EXPECT_EQ(fetchRefresh.header("X-Nonce"), jobPost.header("X-Nonce"));
    EXPECT_EQ(fetchRefresh.header("X-Signature"), jobPost.header("X-Signature"));
    EXPECT_TRUE(signedOver(fetchRefresh, u"POST"_s, Calc, Body.toUtf8()));
    EXPECT_NE(fetchRefresh.header("X-Nonce"), fetches[0].header("X-Nonce"));
    EXPECT_TRUE(signedOver(fetches[1], u"GET"_s, result, {}));
}

TEST_F(JobClientTest, ARefusedRefreshHandsOverToVerificationAndThenPostsAnew)
{
    server.script("POST", Calc, {{.status = 401}, {.status = 401}, {.status = 200, .body = Layout}});
    server.script("POST", u"/auth/refresh"_s, {{.status = 401}, {.body = Refreshed}});
    s_now = 1000;
    runToEnd();
    EXPECT_EQ(events, (QStringList{u"opened"_s, u"closed"_s, u"verify"_s}));
    EXPECT_TRUE(client.awaitsVerification());
    EXPECT_TRUE(messages.isEmpty());

    s_now = 61000;
    client.resumeAfterVerification();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.isRunning(); }, 10000));
    EXPECT_EQ(events.last(), u"succeeded");
    EXPECT_EQ(stored()->durationSeconds, 60) << "the time of the verification counts";
    client.resumeAfterVerification();
    EXPECT_FALSE(client.isRunning()) << "only a run that waits goes on";
}

TEST_F(JobClientTest, ACancelledJobStaysCancelled)
{
    server.script("POST", Calc,
                  {{.status = 202, .body = R"({"operationId": "job-7", "status": "queued", "checkAfterMs": 500})"}});
    server.script("GET", u"/api/v2/calc/status/job-7"_s,
                  {{.body = R"({"status": "completed"})", .delay = std::chrono::milliseconds(300)}});
    server.script("DELETE", u"/api/v2/calc/job-7"_s, {{.status = 401}});
    server.script("POST", u"/auth/refresh"_s, {{.status = 401}});
    client.start(Body, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(u"/api/v2/calc/status/job-7"_s).size() == 1; }, 10000));
    client.cancel();
    EXPECT_FALSE(client.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(u"/auth/refresh"_s).size() == 1; }, 10000));
    QTest::qWait(800);

    EXPECT_EQ(events, (QStringList{u"opened"_s, u"closed"_s})) << "no verification and no result after a cancel";
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(server.requestsTo(u"/api/v2/calc/job-7"_s).size(), 1) << "a refused cancel is refreshed once at most";
    EXPECT_TRUE(server.requestsTo(u"/api/v2/calc/result/job-7"_s).isEmpty());
    EXPECT_EQ(server.requestsTo(Calc).size(), 1);

    server.script("POST", Calc, {{.status = 403}});
    client.start(Body, std::nullopt);
    client.cancel();
    QTest::qWait(300);
    EXPECT_TRUE(messages.isEmpty()) << "the reply of a cancelled request is dropped";
}

TEST_F(JobClientTest, NoReplyIsANetworkError)
{
    QStringList lines;
    PubValue::baseURL = u"http://127.0.0.1:1"_s;
    {
        const LogLines log;
        runToEnd();
        lines = log.lines();
    }
    EXPECT_EQ(messages, QStringList{u"newProject.networkError 3000"_s});
    // Logged in the network's words, which tell what failed.
    EXPECT_TRUE(lines.contains(u"[IOError] Connection refused"_s)) << lines.join(u'\n').toStdString();

    // A secured address whose other end speaks no TLS.
    PubValue::baseURL = server.url().replace(u"http:"_s, u"https:"_s);
    messages.clear();
    {
        const LogLines log;
        runToEnd();
        lines = log.lines();
    }
    EXPECT_EQ(messages, QStringList{u"newProject.networkError 3000"_s});
    EXPECT_TRUE(lines.filter(u"[SecurityError] "_s).size() == 1) << lines.join(u'\n').toStdString();
}

TEST_F(JobClientTest, AResultWithoutAProjectIsShownWithItsOwnSnapshotAndNotStored)
{
    const qint64 project = PubValue::PROJECT_ID;
    PubValue::PROJECT_ID = 0;
    PubValue::INVENTORY_CONTEXT = QJsonObject{{u"orderId"_s, 99}};
    server.script("POST", Calc, {{.status = 200, .body = Layout}});
    runToEnd();
    EXPECT_EQ(events.last(), u"succeeded");
    EXPECT_FALSE(PubValue::INVENTORY_CONTEXT) << "an older run's snapshot does not stay beside this result";
    PubValue::PROJECT_ID = project;
    EXPECT_FALSE(stored());
}

TEST_F(JobClientTest, ThePollDelayFollowsTheAcceptedJobWithinBounds)
{
    const struct
    {
        const char *checkAfterMs;
        int delay;
    } cases[] = {{"100", 500}, {"1200", 1200},     {"60000", 30000}, {"0", 2500},
                 {"-5", 2500}, {"\"soon\"", 2500}, {"null", 2500}};
    int run = 0;
    for (const auto &c : cases) {
        const QByteArray id = "j" + QByteArray::number(++run);
        server.script("POST", Calc,
                      {{.status = 202,
                        .body = R"({"operationId": ")" + id + R"(", "status": "queued", "checkAfterMs": )"
                            + QByteArray(c.checkAfterMs) + "}"}});
        server.script("DELETE", u"/api/v2/calc/"_s + QString::fromLatin1(id), {{.status = 202}});
        client.start(Body, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.operationId() == QString::fromLatin1(id); }, 10000));
        EXPECT_EQ(client.pollDelayMs(), c.delay) << c.checkAfterMs;
        client.cancel();
    }
}

TEST_F(JobClientTest, AResultMayBeLargeButNoReplyIsReadWithoutBound)
{
    constexpr qint64 MiB = 1 << 20;
    // A result of many layouts is read whole; JSON allows the spaces that pad it out.
    server.script("POST", Calc, {{.status = 200, .body = Layout, .streamed = 20 * MiB}});
    runToEnd();
    EXPECT_EQ(events.last(), u"succeeded"_s);
    EXPECT_TRUE(messages.isEmpty());

    // A result past its bound, and a status past the bound of every other reply, end the run as no reply does.
    const QString status = u"/api/v2/calc/status/op-9"_s;
    server.script("GET", status, {{.body = R"({"status": "running", "progress": 40})", .streamed = 8 * MiB}});
    const QList<Reply> endings[] = {
        {{.status = 200, .body = Layout, .streamed = 3 * 1024 * MiB}},
        {{.status = 200, .body = Layout, .streamed = 3 * 1024 * MiB, .statesLength = true}},
        {{.status = 202, .body = R"({"operationId": "op-9", "status": "queued", "checkAfterMs": 100})"}},
    };
    for (const QList<Reply> &ending : endings) {
        server.script("POST", Calc, ending);
        messages.clear();
        runToEnd();
        EXPECT_EQ(messages, QStringList{u"newProject.networkError 3000"_s}) << ending.first().status;
    }
    EXPECT_EQ(server.requestsTo(status).size(), 1);
}

TEST_F(JobClientTest, ASlowEndlessReplyEndsTheRunAsNoReplyDoes)
{
    // Five minutes become 300 ms; the drip stays within every bound of silence.
    ServiceRequest::timeDivisor = 1000;
    const auto restore = qScopeGuard([] { ServiceRequest::timeDivisor = 1; });
    const RawServer::Script drips[] = {
        {.head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{",
         .piece = " ",
         .pause = std::chrono::milliseconds(20)},
        {.head = "HTTP/1.1 200 OK\r\n", .piece = "X-More: 1\r\n", .pause = std::chrono::milliseconds(20)},
    };
    for (const RawServer::Script &drip : drips) {
        RawServer slow(drip);
        PubValue::baseURL = slow.url();
        messages.clear();
        runToEnd();
        EXPECT_EQ(messages, QStringList{u"newProject.networkError 3000"_s});
        EXPECT_GT(slow.sentOut(), 0);
    }
}
