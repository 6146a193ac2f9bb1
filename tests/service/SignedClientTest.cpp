#include "service/SignedClient.h"
#include "service/AuthenticatedApiRequest.h"
#include "service/HmacSignatureHelper.h"
#include "service/SigningSet.h"
#include "state/PubValue.h"

#include "support/LogLines.h"
#include "support/RawServer.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkProxyFactory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Outcome = ServiceReply::Outcome;
using Reply = ScriptedServer::Reply;

namespace {

// {"sub":"u-17"} and {"sub":1234} as payloads.
const QString OldToken = u"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0.old"_s;
const QString NewToken = u"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.new"_s;

const QByteArray Refreshed = R"({"access_token": ")" + NewToken.toUtf8()
    + R"(", "refresh_token": "r2", "refresh_expires_in": 90, "token_type": "Bearer"})";

const SecureStore::Changes SignedIn = {
    {"accessToken", OldToken}, {"refresh_token", "r1"}, {"api_key", "key"},    {"api_secret", "secret"},
    {"userId", "u-17"},        {"token_type", "old"},   {"UserPhone", "0912"},
};

class Client : public testing::Test
{
protected:
    Client()
    {
        PubValue::baseURL = server.url();
        PubValue::updateSecureValues(SignedIn);
    }

    ServiceReply send(SignedClient &client, ServiceRequest request)
    {
        std::optional<ServiceReply> reply;
        client.send(std::move(request), [&](const ServiceReply &r) { reply = r; });
        const bool replied = QTest::qWaitFor([&] { return reply.has_value(); }, 10000);
        client.cancelAll();
        EXPECT_TRUE(replied);
        return reply.value_or(ServiceReply{});
    }

    ServiceReply send(const SenderPolicy &policy, ServiceRequest request)
    {
        SignedClient client(policy);
        return send(client, std::move(request));
    }

    // Lets events of requests that were cut off arrive, if any would: the server has answered them all and one
    // more request has come back since.
    void settle()
    {
        const int sent = int(server.requests().size());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.answered() == sent; }, 10000));
        send(SenderPolicy::signIn(), {.path = "/fence", .signing = ServiceRequest::Signing::Unsigned});
    }

    static bool signatureHolds(const ScriptedServer::Request &request, const QByteArray &secret)
    {
        const QByteArray canonical = request.method + '\n' + request.path.toUtf8() + '\n'
            + QCryptographicHash::hash(request.body, QCryptographicHash::Sha256).toHex() + '\n'
            + request.header("X-Timestamp") + '\n' + request.header("X-Nonce");
        return request.header("X-Signature")
            == QMessageAuthenticationCode::hash(canonical, secret, QCryptographicHash::Sha256).toBase64();
    }

    static QSet<QByteArray> names(const ScriptedServer::Request &request)
    {
        // What every HTTP client adds on its own.
        static const QSet<QByteArray> transport
            = {"host", "connection", "content-length", "accept-encoding", "accept-language", "user-agent"};
        QSet<QByteArray> names;
        for (const auto &[name, value] : request.headers)
            if (!transport.contains(name.toLower()))
                names.insert(name.toLower());
        return names;
    }

    TestDevice device{"android-myket"};
    ScriptedServer server;
};

const QSet<QByteArray> Signed = {"authorization", "x-api-key",  "x-timestamp",  "x-nonce",  "x-signature",
                                 "x-platform",    "x-deviceid", "content-type", "x-master", "idempotency-key"};

// Answers each path with the next of its answers, as bytes of the test's making, then hangs up: for replies cut
// short after their status. Kept, it leaves each connection open for the next request instead, and counts them.
// A request through a proxy names its whole address, which is kept as its path.
class CuttingServer
{
public:
    explicit CuttingServer(bool keep = false)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, keep] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            ++m_connections;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, keep] {
                QByteArray &request = m_pending[socket];
                request += socket->readAll();
                const qsizetype headEnd = request.indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return;
                const QByteArray head = request.left(headEnd).toLower();
                const qsizetype length = head.indexOf("content-length:");
                const qsizetype bodySize = length < 0
                    ? 0
                    : head.mid(length + 15, head.indexOf('\r', length) - length - 15).trimmed().toLongLong();
                if (request.size() < headEnd + 4 + bodySize)
                    return;
                const QByteArray path = request.split(' ').value(1);
                m_paths.append(QString::fromLatin1(path));
                m_heads.append(request.left(headEnd));
                request.remove(0, headEnd + 4 + bodySize);
                socket->write(m_answers[path].isEmpty()
                                  ? QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                                  : m_answers[path].takeFirst());
                if (!keep) {
                    m_pending.remove(socket);
                    socket->disconnectFromHost();
                }
            });
        });
    }

    void answer(const QByteArray &path, QList<QByteArray> answers) { m_answers[path] = std::move(answers); }
    QString url() const { return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }
    QStringList paths() const { return m_paths; }
    // Each request's head as it came, its fields in their order.
    QByteArrayList heads() const { return m_heads; }
    int connections() const { return m_connections; }

private:
    QTcpServer m_server;
    QHash<QByteArray, QList<QByteArray>> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_paths;
    QByteArrayList m_heads;
    int m_connections = 0;
};

// The process's resident memory and its peak since the last reset, as the kernel counts them.
qint64 statusField(const QByteArray &field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
qint64 residentBytes()
{
    return statusField("VmRSS");
}
[[maybe_unused]] qint64 peakResidentBytes()
{
    return statusField("VmHWM");
}
void resetPeakMemory()
{
    QFile refs(u"/proc/self/clear_refs"_s);
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QByteArray answerOf(const QByteArray &body, const QByteArray &status = "200 OK")
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

TEST_F(Client, SignsEachRequestAsItsSenderDoes)
{
    server.script("POST", "/api/v1/request", {{.status = 201, .body = "made"}});
    server.script("GET", "/api/v1/ads?phoneOrEmail=0912", {{.body = "[]"}});
    server.script("DELETE", "/api/v2/calc/9", {{.status = 202, .body = "made"}});
    const struct
    {
        SenderPolicy policy;
        ServiceRequest request;
        QSet<QByteArray> headers;
    } cases[] = {
        {SenderPolicy::reusableCall(), {.method = "post", .path = "/api/v1/request", .body = R"({"a":"ب"})"}, Signed},
        {SenderPolicy::home(), {.path = "/api/v1/ads?phoneOrEmail=0912"}, Signed},
        // Signed over the empty body.
        {SenderPolicy::optimizationJob(), {.method = "DELETE", .path = "/api/v2/calc/9"}, Signed},
        {SenderPolicy::signIn(),
         {.method = "POST", .path = "/api/v1/request", .body = "{}", .signing = ServiceRequest::Signing::Unsigned},
         {"content-type", "x-master", "x-platform"}},
        {SenderPolicy::home(),
         {.method = "POST", .path = "/api/v1/request", .body = "{}", .signing = ServiceRequest::Signing::Unsigned},
         {"content-type", "x-master", "x-deviceid", "idempotency-key"}},
    };
    for (const auto &[policy, request, headers] : cases) {
        SCOPED_TRACE(request.path.toStdString());
        const int before = int(server.requests().size());
        const ServiceReply reply = send(policy, request);
        EXPECT_TRUE(reply.succeeded());
        EXPECT_EQ(reply.body, request.method == "GET" ? "[]" : "made");

        const auto sent = server.requests().mid(before);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(names(sent[0]), headers);
        EXPECT_EQ(sent[0].body, request.method == "GET" ? "" : request.body);
        EXPECT_EQ(sent[0].header("X-Master"), "20");
        EXPECT_EQ(sent[0].header("Content-Type"), "application/json; charset=utf-8");
        EXPECT_EQ(sent[0].header("X-Platform"), headers.contains("x-platform") ? "103" : "");
        for (const QByteArray &name : headers)
            EXPECT_EQ(sent[0].headerCount(name), 1) << name.toStdString();
        if (headers.contains("authorization")) {
            EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + OldToken.toUtf8());
            EXPECT_EQ(sent[0].header("X-Api-Key"), "key");
            EXPECT_EQ(sent[0].header("X-DeviceId"), "simulated-android");
            EXPECT_TRUE(signatureHolds(sent[0], "secret"));
        }
    }
}

TEST_F(Client, AGetWithoutATokenGoesUnsigned)
{
    PubValue::removeSecureValue("accessToken");
    server.script("GET", "/jobCatagory/", {{.body = "[]"}, {.body = "[]"}});
    ASSERT_TRUE(send(SenderPolicy::reusableCall(), {.path = "/jobCatagory/"}).succeeded());
    ASSERT_TRUE(send(SenderPolicy::home(), {.path = "/jobCatagory/"}).succeeded());
    EXPECT_EQ(names(server.requests().at(0)), (QSet<QByteArray>{"idempotency-key", "content-type", "x-master"}));
    // The home names the device on every request, signed or not.
    EXPECT_EQ(names(server.requests().at(1)),
              (QSet<QByteArray>{"idempotency-key", "content-type", "x-master", "x-deviceid"}));
}

TEST_F(Client, RefreshesOnA401AndReplays)
{
    const struct
    {
        SenderPolicy policy;
        QByteArray method;
        QString refreshPath;
        bool sameKey;
        QString userId;
        bool refreshHasKey;
        // The refresh repeats the refused request's signing headers.
        bool carriesSigningSet;
    } cases[] = {
        {SenderPolicy::reusableCall(), "POST", "/auth/refresh/", true, "u-17", false, false},
        {SenderPolicy::reusableCall(), "GET", "/auth/refresh/", false, "u-17", false, false},
        {SenderPolicy::home(), "GET", "/auth/refresh/", false, "1234", true, false},
        {SenderPolicy::optimizationJob(), "POST", "/auth/refresh", false, "1234", true, true},
        {SenderPolicy::shell(), "PUT", "/auth/refresh/", false, "u-17", false, false},
    };
    for (const auto &[policy, method, refreshPath, sameKey, userId, refreshHasKey, carriesSigningSet] : cases) {
        SCOPED_TRACE((method + " " + refreshPath).toStdString());
        ScriptedServer own;
        PubValue::baseURL = own.url();
        PubValue::updateSecureValues(SignedIn);
        own.script(method, "/api/v1/info/", {{.status = 401, .body = "expired"}, {.body = "fresh"}});
        own.script("POST", refreshPath, {{.body = Refreshed}});

        const ServiceReply reply = send(policy, {.method = method, .path = "/api/v1/info/", .body = "{\"x\":1}"});
        EXPECT_TRUE(reply.succeeded());
        EXPECT_EQ(reply.body, "fresh");

        const auto sent = own.requests();
        ASSERT_EQ(sent.size(), 3);
        const auto &[first, refresh, replay] = std::tie(sent[0], sent[1], sent[2]);
        EXPECT_EQ(refresh.path, refreshPath);
        EXPECT_EQ(QJsonDocument::fromJson(refresh.body).object(),
                  QJsonObject({{"userId", "u-17"}, {"refreshToken", "r1"}, {"deviceId", "simulated-android"}}));
        for (const QByteArray name :
             {"Authorization", "X-Api-Key", "X-Timestamp", "X-Nonce", "X-Signature", "X-Platform"})
            EXPECT_EQ(refresh.header(name), carriesSigningSet ? first.header(name) : "") << name.constData();
        EXPECT_EQ(refresh.header("Content-Type"), "application/json; charset=utf-8");
        EXPECT_EQ(refresh.header("X-Master"), "20");
        EXPECT_EQ(refresh.header("X-DeviceId"), "simulated-android");
        EXPECT_EQ(refresh.headerCount("Idempotency-Key"), refreshHasKey ? 1 : 0);
        EXPECT_NE(refresh.header("Idempotency-Key"), first.header("Idempotency-Key"));

        // The replay is signed anew with the new token, a new nonce; the key stays only where the sender keeps it.
        EXPECT_EQ(replay.header("Authorization"), "Bearer " + NewToken.toUtf8());
        EXPECT_NE(replay.header("X-Nonce"), first.header("X-Nonce"));
        EXPECT_TRUE(signatureHolds(replay, "secret"));
        EXPECT_EQ(replay.header("Idempotency-Key") == first.header("Idempotency-Key"), sameKey);

        EXPECT_EQ(PubValue::getSecureValue("accessToken"), NewToken);
        EXPECT_EQ(PubValue::getSecureValue("refresh_token"), u"r2");
        EXPECT_EQ(PubValue::getSecureValue("token_type"), u"Bearer");
        EXPECT_EQ(PubValue::getSecureValue("refresh_expires_in"), u"90");
        EXPECT_EQ(PubValue::getSecureValue("userId"), userId);
    }
}

TEST_F(Client, AScreensRefreshAndCodeRequestsCarryItsLastSigningSet)
{
    static const QByteArray SigningNames[]
        = {"Authorization", "X-Api-Key", "X-Timestamp", "X-Nonce", "X-Signature", "X-Platform"};
    server.script("GET", "/api/v1/info/", {{.status = 401}, {.body = "{}"}});
    server.script("POST", "/auth/refresh/", {{.body = Refreshed}});
    server.script("POST", "/auth/request-otp/", {{.status = 200}});
    server.script("POST", "/devices/token", {{.status = 200}});
    server.script("PUT", "/api/v1/ads", {{.status = 200}});

    // The home's senders, each with a client of its own, and one set among them.
    SigningSet screen;
    SignedClient chain(SenderPolicy::home()), push(SenderPolicy::home()), codes(SenderPolicy::home());
    for (SignedClient *client : {&chain, &push, &codes})
        client->shareSigningSet(&screen);
    const auto codeRequest = [&] {
        send(codes,
             {.method = "POST",
              .path = "/auth/request-otp/",
              .body = "{}",
              .signing = ServiceRequest::Signing::CarriesSet,
              .mayRefresh = false});
        return server.requestsTo("/auth/request-otp/").last();
    };

    // None is built yet: the refresh and the code request carry none.
    send(chain, {.path = "/api/v1/info/"});
    const auto bare = server.requestsTo("/auth/refresh/").last();
    const auto bareCode = codeRequest();
    for (const QByteArray &name : SigningNames) {
        EXPECT_EQ(bare.headerCount(name), 0) << name.constData();
        EXPECT_EQ(bareCode.headerCount(name), 0) << name.constData();
    }
    EXPECT_EQ(bareCode.header("X-DeviceId"), "simulated-android");
    EXPECT_EQ(bareCode.headerCount("Idempotency-Key"), 1);

    // A signed POST or PUT leaves its set; a GET, signed for itself, leaves it as it was.
    for (const QByteArray method : {"POST", "PUT"}) {
        SCOPED_TRACE(method.constData());
        const QString path = method == "POST" ? "/devices/token" : "/api/v1/ads";
        send(push, {.method = method, .path = path, .body = "{}"});
        const auto built = server.requestsTo(path).last();
        server.script("GET", "/api/v1/info/", {{.status = 401}, {.body = "{}"}});
        send(chain, {.path = "/api/v1/info/"});
        const auto refused = server.requestsTo("/api/v1/info/").at(server.requestsTo("/api/v1/info/").size() - 2);
        const auto refresh = server.requestsTo("/auth/refresh/").last();
        const auto code = codeRequest();
        for (const QByteArray &name : SigningNames) {
            EXPECT_EQ(refresh.header(name), built.header(name)) << name.constData();
            EXPECT_EQ(code.header(name), built.header(name)) << name.constData();
        }
        EXPECT_NE(refresh.header("X-Nonce"), refused.header("X-Nonce"));
        EXPECT_NE(code.header("Idempotency-Key"), built.header("Idempotency-Key"));
    }
}

TEST_F(Client, CountsRefreshesPerRequestBySender)
{
    const struct
    {
        SenderPolicy policy;
        QString refreshPath;
        ServiceReply::Outcome outcome;
        int status, refreshes;
    } cases[] = {
        // A second 401 stands, except for the job, which the user can cancel instead.
        {SenderPolicy::reusableCall(), "/auth/refresh/", Outcome::Replied, 401, 1},
        {SenderPolicy::home(), "/auth/refresh/", Outcome::Replied, 401, 1},
        {SenderPolicy::shell(), "/auth/refresh/", Outcome::Replied, 401, 1},
        {SenderPolicy::optimizationJob(), "/auth/refresh", Outcome::Replied, 200, 2},
    };
    for (const auto &[policy, refreshPath, outcome, status, refreshes] : cases) {
        ScriptedServer own;
        PubValue::baseURL = own.url();
        own.script("GET", "/api/v2/calc/status/9", {{.status = 401}, {.status = 401}, {.status = 200}});
        own.script("POST", refreshPath, {{.body = Refreshed}});
        const ServiceReply reply = send(policy, {.path = "/api/v2/calc/status/9"});
        EXPECT_EQ(reply.outcome, outcome);
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(own.requestsTo(refreshPath).size(), refreshes);
    }

    PubValue::baseURL = server.url();
    server.script("GET", "/api/v1/info/", {{.status = 401}});
    EXPECT_EQ(send(SenderPolicy::shell(), {.path = "/api/v1/info/", .mayRefresh = false}).status, 401);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(Client, NoSenderMakesARefreshLoop)
{
    // A service that refuses the clock or the signature with a 401, however often the token is renewed.
    const QByteArray clock = R"({"error":"timestamp_out_of_window"})";
    const QByteArray signature = R"({"error":"invalid_signature"})";
    const struct
    {
        SenderPolicy policy;
        QString refreshPath;
        QByteArray body;
        int requests, refreshes;
    } cases[] = {
        // The job reads the body first: its code, or a broken object, comes back as it is.
        {SenderPolicy::optimizationJob(), "/auth/refresh", clock, 1, 0},
        {SenderPolicy::optimizationJob(), "/auth/refresh", signature, 1, 0},
        {SenderPolicy::optimizationJob(), "/auth/refresh", "{broken", 1, 0},
        // The others route by status alone, and let the 401 after one refresh stand.
        {SenderPolicy::reusableCall(), "/auth/refresh/", signature, 2, 1},
        {SenderPolicy::home(), "/auth/refresh/", clock, 2, 1},
        {SenderPolicy::shell(), "/auth/refresh/", signature, 2, 1},
    };
    for (const auto &[policy, refreshPath, body, requests, refreshes] : cases) {
        SCOPED_TRACE(refreshPath.toStdString() + " " + body.toStdString());
        ScriptedServer own;
        PubValue::baseURL = own.url();
        PubValue::updateSecureValues(SignedIn);
        own.script("GET", "/api/v2/calc/status/9", {{.status = 401, .body = body}});
        own.script("POST", refreshPath, {{.body = Refreshed}});
        const ServiceReply reply = send(policy, {.path = "/api/v2/calc/status/9"});
        EXPECT_EQ(reply.outcome, Outcome::Replied);
        EXPECT_EQ(reply.status, 401);
        EXPECT_EQ(reply.body, body);
        EXPECT_EQ(own.requestsTo("/api/v2/calc/status/9").size(), requests);
        EXPECT_EQ(own.requestsTo(refreshPath).size(), refreshes);
    }

    // An expired token is still refreshed for; a refresh refused for its signing goes back to the job as well.
    PubValue::baseURL = server.url();
    server.script("GET", "/api/v2/calc/status/9", {{.status = 401, .body = R"({"error":"token_expired"})"}});
    server.script("POST", "/auth/refresh", {{.status = 401, .body = R"({"error":"replay_detected"})"}});
    const ServiceReply refused = send(SenderPolicy::optimizationJob(), {.path = "/api/v2/calc/status/9"});
    EXPECT_EQ(refused.outcome, Outcome::Replied);
    EXPECT_EQ(refused.body, R"({"error":"replay_detected"})");
    EXPECT_EQ(server.requestsTo("/auth/refresh").size(), 1);
}

TEST_F(Client, ARefusedRefreshFailsOrAsksForVerification)
{
    const struct
    {
        SenderPolicy policy;
        QString refreshPath;
        ServiceReply::Outcome outcome;
    } cases[] = {
        {SenderPolicy::reusableCall(), "/auth/refresh/", Outcome::RefreshFailed},
        {SenderPolicy::shell(), "/auth/refresh/", Outcome::RefreshFailed},
        {SenderPolicy::home(), "/auth/refresh/", Outcome::VerificationNeeded},
        {SenderPolicy::optimizationJob(), "/auth/refresh", Outcome::VerificationNeeded},
    };
    for (const auto &[policy, refreshPath, outcome] : cases) {
        server.script("POST", "/api/v1/request", {{.status = 401}});
        server.script("POST", refreshPath, {{.status = 401, .body = R"({"error":"refresh_revoked"})"}});
        EXPECT_EQ(send(policy, {.method = "POST", .path = "/api/v1/request", .body = "{}"}).outcome, outcome);
        EXPECT_EQ(PubValue::getSecureValue("accessToken"), OldToken);
    }
}

TEST_F(Client, ARefreshNeverThrowsAwayTheTokensItGot)
{
    const QByteArray withoutType
        = R"({"access_token": ")" + NewToken.toUtf8() + R"(", "refresh_token": "r2", "refresh_expires_in": 90})";
    // {"a":1}: a token that names no user.
    const QString Anonymous = u"eyJhbGciOiJIUzI1NiJ9.eyJhIjoxfQ.x"_s;
    const QByteArray anonymous
        = R"({"access_token": ")" + Anonymous.toUtf8() + R"(", "refresh_token": "r2", "refresh_expires_in": 1,
             "token_type": "t"})";
    const struct
    {
        SenderPolicy policy;
        Reply refresh;
        bool replayed;
        QString accessToken, refreshToken;
    } cases[] = {
        {SenderPolicy::reusableCall(), {.body = "<html>gateway</html>"}, false, OldToken, "r1"},
        // The reusable call needs no user id, so its token need not decode.
        {SenderPolicy::reusableCall(),
         {.body = R"({"access_token": "a.b.c", "refresh_token": "r2"})"},
         true,
         "a.b.c",
         "r2"},
        {SenderPolicy::reusableCall(),
         {.body = R"({"access_token": ")" + NewToken.toUtf8() + R"("})"},
         false,
         OldToken,
         "r1"},
        {SenderPolicy::reusableCall(), {.status = 500, .body = Refreshed}, false, OldToken, "r1"},
        {SenderPolicy::reusableCall(), {.status = 302, .body = Refreshed}, false, OldToken, "r1"},
        // Any 2xx is an accepted refresh here; the home, the job and their user ids take only a 200.
        {SenderPolicy::reusableCall(), {.status = 201, .body = Refreshed}, true, NewToken, "r2"},
        {SenderPolicy::shell(), {.status = 201, .body = Refreshed}, true, NewToken, "r2"},
        {SenderPolicy::home(), {.status = 201, .body = Refreshed}, false, OldToken, "r1"},
        {SenderPolicy::optimizationJob(), {.status = 204}, false, OldToken, "r1"},
        // The reusable call keeps the stored type when there is none.
        {SenderPolicy::reusableCall(), {.body = withoutType}, true, NewToken, "r2"},
        // A token that names no user is refused, but the tokens that came with it are kept: "r1" is used up.
        {SenderPolicy::home(), {.body = anonymous}, false, Anonymous, "r2"},
        {SenderPolicy::optimizationJob(), {.body = anonymous}, false, Anonymous, "r2"},
    };
    for (const auto &[policy, refresh, replayed, accessToken, refreshToken] : cases) {
        SCOPED_TRACE(refresh.body.toStdString() + " " + std::to_string(refresh.status));
        ScriptedServer own;
        PubValue::baseURL = own.url();
        PubValue::updateSecureValues(SignedIn);
        own.script("GET", "/api/v1/info/", {{.status = 401}, {.body = "ok"}});
        own.script("POST", policy.refreshPath, {refresh});
        const ServiceReply reply = send(policy, {.path = "/api/v1/info/"});
        EXPECT_EQ(reply.succeeded(), replayed);
        EXPECT_EQ(reply.outcome, replayed ? Outcome::Replied : Outcome::RefreshFailed);
        EXPECT_EQ(own.requestsTo("/api/v1/info/").size(), replayed ? 2 : 1);
        EXPECT_EQ(PubValue::getSecureValue("accessToken"), accessToken);
        EXPECT_EQ(PubValue::getSecureValue("refresh_token"), refreshToken);
        EXPECT_EQ(PubValue::getSecureValue("userId"), u"u-17");
        EXPECT_EQ(PubValue::getSecureValue("token_type"),
                  refreshToken == u"r2" && refresh.body == Refreshed ? u"Bearer"
                                                                     : (refresh.body == anonymous ? u"t" : u"old"));
    }
}

TEST_F(Client, ARefreshShortOfAMemberKeepsNewTokens)
{
    // The service has used up "r1" once it answers: only "r2" can refresh again.
    const QByteArray withoutType
        = R"({"access_token": ")" + NewToken.toUtf8() + R"(", "refresh_token": "r2", "refresh_expires_in": 90})";
    const struct
    {
        SenderPolicy policy;
        QString refreshPath;
        QString userId;
    } cases[] = {
        {SenderPolicy::shell(), "/auth/refresh/", "u-17"},
        {SenderPolicy::home(), "/auth/refresh/", "1234"},
        {SenderPolicy::optimizationJob(), "/auth/refresh", "1234"},
    };
    for (const auto &[policy, refreshPath, userId] : cases) {
        SCOPED_TRACE(refreshPath.toStdString() + " " + userId.toStdString());
        ScriptedServer own;
        PubValue::baseURL = own.url();
        PubValue::updateSecureValues(SignedIn);
        own.script("GET", "/api/v1/info/", {{.status = 401}});
        own.script("POST", refreshPath, {{.body = withoutType}});

        // Counted as refused, and not sent again.
        const ServiceReply reply = send(policy, {.path = "/api/v1/info/"});
        EXPECT_EQ(reply.outcome, Outcome::RefreshFailed);
        EXPECT_EQ(own.requestsTo("/api/v1/info/").size(), 1);
        EXPECT_EQ(PubValue::getSecureValue("accessToken"), NewToken);
        EXPECT_EQ(PubValue::getSecureValue("refresh_token"), u"r2");
        EXPECT_EQ(PubValue::getSecureValue("refresh_expires_in"), u"90");
        EXPECT_EQ(PubValue::getSecureValue("token_type"), u"old");
        EXPECT_EQ(PubValue::getSecureValue("userId"), userId);

        send(policy, {.path = "/api/v1/info/"});
        const auto refreshes = own.requestsTo(refreshPath);
        ASSERT_EQ(refreshes.size(), 2);
        EXPECT_EQ(QJsonDocument::fromJson(refreshes[1].body)["refreshToken"], u"r2"_s);
    }
}

TEST_F(Client, AReplyCutShortAfterItsStatusIsAFailureInTransport)
{
    // The status came, and then the connection broke before the body was whole. The network tells no status of a
    // 401 before its body is whole, so a 401 cut short starts no refresh.
    const QByteArray cut401 = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n\r\n{\"det";
    const QByteArray cut500 = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 100\r\n\r\n{\"det";
    const QByteArray cut200 = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"det";
    for (const SenderPolicy &policy :
         {SenderPolicy::reusableCall(), SenderPolicy::home(), SenderPolicy::shell(), SenderPolicy::optimizationJob()}) {
        for (const QByteArray &answer : {cut401, cut500, cut200}) {
            SCOPED_TRACE(policy.refreshPath.toStdString() + " " + answer.left(12).toStdString());
            PubValue::updateSecureValues(SignedIn);
            CuttingServer cutting;
            PubValue::baseURL = cutting.url();
            cutting.answer("/api/v1/info/", {answer});
            const ServiceReply reply = send(policy, {.path = "/api/v1/info/"});
            EXPECT_EQ(reply.outcome, Outcome::TransportFailed);
            EXPECT_TRUE(reply.body.isEmpty());
            EXPECT_EQ(cutting.paths(), QStringList{u"/api/v1/info/"_s});
            EXPECT_EQ(PubValue::getSecureValue("refresh_token"), u"r1");
        }
    }
}

TEST_F(Client, TokensTheStoreRefusesAreToldByWhatRefusedThem)
{
    server.script("GET", "/api/v1/info/", {{.status = 401}});
    server.script("POST", "/auth/refresh/", {{.body = Refreshed}});
    device.refuseStoreWrites();
    const ServiceReply reply = send(SenderPolicy::home(), {.path = "/api/v1/info/"});
    device.allowStoreWrites();
    EXPECT_EQ(reply.outcome, Outcome::RefreshFailed);
    EXPECT_TRUE(reply.savingKey.startsWith(u"common.saveError")) << reply.savingKey.toStdString();
    EXPECT_EQ(server.requestsTo("/api/v1/info/").size(), 1);

    // A refusal by the service says nothing of the device.
    server.script("GET", "/api/v1/info/", {{.status = 401}});
    server.script("POST", "/auth/refresh/", {{.status = 500}});
    EXPECT_EQ(send(SenderPolicy::home(), {.path = "/api/v1/info/"}).savingKey, u"");
}

TEST_F(Client, WithoutARefreshTokenThe401StandsUnlessTheSenderRefreshesAnyway)
{
    PubValue::removeSecureValue("refresh_token");
    server.script("GET", "/api/v1/info/", {{.status = 401}});
    server.script("POST", "/auth/refresh/", {{.status = 401}});

    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/"}).status, 401);
    EXPECT_TRUE(server.requestsTo("/auth/refresh/").isEmpty());

    EXPECT_EQ(send(SenderPolicy::shell(), {.path = "/api/v1/info/"}).outcome, Outcome::RefreshFailed);
    const auto refreshes = server.requestsTo("/auth/refresh/");
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(refreshes[0].body)["refreshToken"], QJsonValue(QJsonValue::Null));
}

TEST_F(Client, EachReplyIsJudgedByItsOwnStatus)
{
    // Answers without a status line: the connection is cut, or what comes back is not HTTP.
    QTcpServer broken;
    ASSERT_TRUE(broken.listen(QHostAddress::LocalHost));
    QByteArray answer;
    QObject::connect(&broken, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = broken.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &answer] {
            socket->readAll();
            socket->write(answer);
            socket->disconnectFromHost();
        });
    });
    const QString brokenUrl = u"http://127.0.0.1:%1"_s.arg(broken.serverPort());
    server.script("GET", "/api/v1/info/", {{.body = "fine"}});
    server.script("POST", "/api/v1/request", {{.status = 500, .body = "down"}});

    const struct
    {
        QString url;
        QByteArray answer;
        ServiceRequest request;
        ServiceReply::Outcome outcome;
        int status;
    } cases[] = {
        {server.url(), {}, {.path = "/api/v1/info/"}, Outcome::Replied, 200},
        {brokenUrl, "", {.path = "/api/v1/info/"}, Outcome::TransportFailed, 0},
        {brokenUrl, "garbage\r\n\r\n", {.path = "/api/v1/info/"}, Outcome::TransportFailed, 0},
        {server.url(), {}, {.method = "POST", .path = "/api/v1/request", .body = "{}"}, Outcome::Replied, 500},
        {brokenUrl, "", {.method = "POST", .path = "/api/v1/request", .body = "{}"}, Outcome::TransportFailed, 0},
        {"http://127.0.0.1:1", {}, {.path = "/api/v1/info/"}, Outcome::TransportFailed, 0},
        {"", {}, {.path = "/api/v1/info/"}, Outcome::TransportFailed, 0},
    };
    // One client for all, so that no status can stay behind from the reply before.
    SignedClient client(SenderPolicy::reusableCall());
    for (const auto &[url, bytes, request, outcome, status] : cases) {
        SCOPED_TRACE((url + request.path).toStdString());
        PubValue::baseURL = url;
        answer = bytes;
        const ServiceReply reply = send(client, request);
        EXPECT_EQ(reply.outcome, outcome);
        EXPECT_EQ(reply.status, status);
        if (status == 500) {
            EXPECT_EQ(reply.body, "down");
        }
    }

    PubValue::baseURL = brokenUrl;
    AuthenticatedApiRequest api;
    bool failed = false, succeeded = false;
    api.send(
        "/api/v1/info/", "GET", {}, [&](const QString &) { succeeded = true; }, [&] { failed = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed; }, 10000));
    EXPECT_FALSE(succeeded);
}

TEST_F(Client, RedirectsAreNotFollowed)
{
    ScriptedServer elsewhere;
    server.script("POST", "/api/v1/request",
                  {{.status = 307, .headers = {{"Location", elsewhere.url().toUtf8() + "/steal"}}}});
    server.script("GET", "/api/v1/info/", {{.status = 302, .headers = {{"Location", "/api/v1/other/"}}}});

    const ServiceReply away
        = send(SenderPolicy::reusableCall(), {.method = "POST", .path = "/api/v1/request", .body = "{}"});
    EXPECT_EQ(away.status, 307);
    EXPECT_FALSE(away.succeeded());
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/"}).status, 302);
    EXPECT_TRUE(server.requestsTo("/api/v1/other/").isEmpty());
}

TEST_F(Client, NothingIsReportedAfterCancel)
{
    using namespace std::chrono_literals;
    server.script("GET", "/api/v1/historybox", {{.body = "late", .delay = 300ms}});
    server.script("GET", "/api/v1/info/", {{.status = 401}});
    server.script("POST", "/auth/refresh/", {{.body = Refreshed, .delay = 300ms}});

    AuthenticatedApiRequest api;
    int reports = 0;
    const auto count = [&](const QString &) { ++reports; };
    const auto countFailure = [&] { ++reports; };

    // While the request is under way, and then again for good measure.
    auto cancel = api.send("/api/v1/historybox", "GET", {}, count, countFailure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    cancel();
    cancel();

    // During the token refresh: the new tokens are not stored either.
    cancel = api.request("/api/v1/info/", count, countFailure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requestsTo("/auth/refresh/").isEmpty(); }, 10000));
    cancel();

    // Before the first byte is sent.
    api.send("/api/v1/request", "POST", "{}", count, countFailure)();

    settle();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(PubValue::getSecureValue("accessToken"), OldToken);

    // After the end it changes nothing.
    server.script("GET", "/api/v1/historybox", {{.body = "now"}});
    QString text;
    cancel = api.send(
        "/api/v1/historybox", "GET", {}, [&](const QString &t) { text = t; }, countFailure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 10000));
    cancel();
    EXPECT_EQ(text, "now");
    EXPECT_EQ(reports, 0);
}

TEST_F(Client, TheOwnersEndCancelsItsRequests)
{
    using namespace std::chrono_literals;
    server.script("GET", "/api/v1/info/", {{.body = "late", .delay = 300ms}});
    server.script("GET", "/api/v1/historybox", {{.body = "[]"}});

    int reports = 0;
    ServiceCall call;
    {
        QObject screen;
        auto *client = new SignedClient(SenderPolicy::home(), &screen);
        call = client->send({.path = "/api/v1/info/"}, [&](const ServiceReply &) { ++reports; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    }
    EXPECT_FALSE(call.isRunning());
    call.cancel();

    // An owner may also end itself from inside the answer.
    auto *screen = new QObject;
    auto *client = new SignedClient(SenderPolicy::home(), screen);
    client->send({.path = "/api/v1/historybox"}, [&](const ServiceReply &reply) {
        ++reports;
        EXPECT_EQ(reply.body, "[]");
        delete screen;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports == 1; }, 10000));

    settle();
    EXPECT_EQ(reports, 1);
}

TEST_F(Client, AServiceThatTakesTheRequestAndNeverAnswersIsGivenUp)
{
    // Long after the bound of silence: only giving up ends the wait before the answer.
    server.script("GET", "/api/v1/info/", {{.body = "{}", .delay = std::chrono::seconds(3)}});
    server.script("POST", "/calc/", {{.body = "{}", .delay = std::chrono::milliseconds(600)}});
    const ServiceReply silent = send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/", .silenceLimit = 300});
    EXPECT_EQ(silent.outcome, Outcome::TransportFailed);
    EXPECT_EQ(silent.status, 0);
    // An answer that is slow, within its bound, is still taken.
    const ServiceReply slow
        = send(SenderPolicy::reusableCall(), {.method = "POST", .path = "/calc/", .body = "{}", .silenceLimit = 5000});
    EXPECT_EQ(slow.outcome, Outcome::Replied);
    EXPECT_EQ(slow.status, 200);
}

TEST_F(Client, AReplyPastItsLimitIsBrokenOffAsItArrives)
{
    constexpr qint64 MiB = 1 << 20;
    // Far more than any client could hold, so that only breaking off can end these in time.
    constexpr qint64 Endless = 3 * 1024 * MiB;
    server.script("GET", "/api/v1/notifications/", {{.body = "[", .streamed = Endless}});
    server.script("GET", "/api/v1/info/", {{.body = "[", .streamed = Endless, .statesLength = true}});
    server.script("GET", "/api/v1/large/", {{.body = "[", .streamed = 3 * MiB}});
    // Typed for packing, but the client asks for plain bytes: it comes plain, and is broken off at its limit.
    server.script("GET", "/api/v1/packed/", {{.body = "[", .streamed = Endless, .compressed = true}});
    server.script("POST", "/calc/result", {{.body = "[", .streamed = 40 * MiB, .statesLength = true}});

    const struct
    {
        ServiceRequest request;
        Outcome outcome;
        qint64 bodySize;
    } cases[] = {
        {{.path = "/api/v1/notifications/"}, Outcome::TransportFailed, 0},
        {{.path = "/api/v1/info/"}, Outcome::TransportFailed, 0},
        {{.path = "/api/v1/large/"}, Outcome::Replied, 3 * MiB + 1},
        {{.path = "/api/v1/packed/"}, Outcome::TransportFailed, 0},
        {{.method = "POST", .path = "/calc/result", .body = "{}"}, Outcome::TransportFailed, 0},
        {{.method = "POST", .path = "/calc/result", .body = "{}", .replyLimit = ServiceRequest::ResultReplyLimit},
         Outcome::Replied,
         40 * MiB + 1},
    };
    for (const auto &[request, outcome, bodySize] : cases) {
        SCOPED_TRACE(request.path.toStdString());
        const qint64 before = server.streamedOut();
        const ServiceReply reply = send(SenderPolicy::reusableCall(), request);
        EXPECT_EQ(reply.outcome, outcome);
        EXPECT_EQ(reply.body.size(), bodySize);
        // What went out before the client hung up: its limit and what the sockets held on the way.
        EXPECT_LT(server.streamedOut() - before, 128 * MiB);
    }
}

TEST_F(Client, AFastEndlessReplyIsBrokenOffWithinItsBound)
{
    constexpr qint64 MiB = 1 << 20;
    const QByteArray chunk = "100000\r\n" + QByteArray(MiB, ' ') + "\r\n";
    const struct
    {
        const char *name;
        RawServer::Script script;
    } cases[] = {
        // Chunks of a mebibyte that never end, and a body that ends only when the connection does, sent as fast as
        // loopback takes them.
        {"chunks",
         {.head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n",
          .piece = chunk}},
        {"until close", {.head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n[", .piece = chunk}},
    };
    for (const auto &[name, script] : cases) {
        // Each run with the main thread busy elsewhere for a while at another moment, as on a loaded machine.
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(name + std::to_string(run));
            RawServer fast(script);
            PubValue::baseURL = fast.url();
            QTimer::singleShot(run * 50, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1000)); });
            const ServiceReply reply = send(SenderPolicy::reusableCall(), {.path = "/api/v1/historybox"});
            EXPECT_EQ(reply.outcome, Outcome::TransportFailed);
            // Its limit, and what the sockets hold on the way.
            EXPECT_LT(fast.sentOut(), 32 * MiB);
        }
    }
}

TEST_F(Client, AReplyItCannotReadWholeIsAFailureInTransport)
{
    // 64 MiB of zeros in some 64 KB: refused as packed, never unpacked.
    const QByteArray bomb = qCompress(QByteArray(64 << 20, '\0'), 9).mid(4);
    const QByteArray bombHead = "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: "
        + QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb;
    const struct
    {
        QByteArray head;
        Outcome outcome;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nab\x01\x02", Outcome::TransportFailed},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: br\r\n\r\n[]", Outcome::TransportFailed},
        {bombHead, Outcome::TransportFailed},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\n[]\r\n0\r\n\r\n", Outcome::TransportFailed},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n[]\r\n0\r\n\r\n",
         Outcome::TransportFailed},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n[]", Outcome::TransportFailed},
        // Plain bytes, said so in any case.
        {"HTTP/1.1 200 OK\r\nContent-Encoding: Identity\r\nContent-Length: 2\r\n\r\n[]", Outcome::Replied},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\n[]\r\n0\r\n\r\n", Outcome::Replied},
        {"HTTP/1.1 200 OK\r\n\r\n[]", Outcome::Replied},
    };
    for (const auto &[head, outcome] : cases) {
        SCOPED_TRACE(head.left(80).toStdString());
        RawServer raw({.head = head, .pieces = 0});
        PubValue::baseURL = raw.url();
        const ServiceReply reply = send(SenderPolicy::reusableCall(), {.path = "/api/v1/historybox"});
        EXPECT_EQ(reply.outcome, outcome);
        EXPECT_EQ(reply.body, outcome == Outcome::Replied ? "[]" : "");
    }
}

TEST_F(Client, AHostIsReachedByItsName)
{
    server.script("GET", "/api/v1/info/", {{.body = "here"}});
    const QByteArray port = QByteArray::number(QUrl(server.url()).port());
    PubValue::baseURL = "http://localhost:" + QString::fromLatin1(port);
    const ServiceReply reply = send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/"});
    EXPECT_EQ(reply.body, "here");
    const auto sent = server.requestsTo("/api/v1/info/");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].header("Host"), "localhost:" + port);

    // A name that resolves to nothing fails in transport.
    PubValue::baseURL = "http://service.invalid:" + QString::fromLatin1(port);
    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/"}).outcome, Outcome::TransportFailed);
}
TEST_F(Client, ASlowEndlessReplyIsGivenUpAtItsDeadline)
{
    using namespace std::chrono_literals;
    const struct
    {
        const char *name;
        RawServer::Script script;
    } cases[] = {
        // A byte now and then, each well within the bound of silence.
        {"body", {.head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n[", .piece = " ", .pause = 20ms}},
        {"chunks",
         {.head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", .piece = "1\r\n \r\n", .pause = 20ms}},
        {"head", {.head = "HTTP/1.1 200 OK\r\n", .piece = "X-More: 1\r\n", .pause = 20ms}},
    };
    for (const auto &[name, script] : cases) {
        SCOPED_TRACE(name);
        RawServer slow(script);
        PubValue::baseURL = slow.url();
        QElapsedTimer clock;
        clock.start();
        const ServiceReply reply
            = send(SenderPolicy::reusableCall(), {.path = "/api/v1/historybox", .silenceLimit = 5000, .deadline = 600});
        EXPECT_EQ(reply.outcome, Outcome::TransportFailed);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_GT(slow.sentOut(), 0) << "it was dripping when it was given up";
    }
}

TEST_F(Client, AnEndlessHeadIsGivenUpAtItsDeadline)
{
    constexpr qint64 MiB = 1 << 20;
    // Far more head than any real reply has, sent as fast as loopback takes it, and then nothing until the deadline.
    const auto piecesOf = [](qint64 size) { return 2 * MiB / size; };
    const QByteArray line = "X-More: " + QByteArray(1000, 'a') + "\r\n";
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    const struct
    {
        const char *name;
        RawServer::Script script;
    } cases[] = {
        {"lines", {.head = "HTTP/1.1 200 OK\r\n", .piece = line, .pieces = piecesOf(line.size()), .thenHold = true}},
        {"one line",
         {.head = "HTTP/1.1 200 OK\r\nX-More: ",
          .piece = QByteArray(64 * 1024, 'a'),
          .pieces = piecesOf(64 * 1024),
          .thenHold = true}},
        {"interim answers", {.head = "", .piece = interim, .pieces = piecesOf(interim.size()), .thenHold = true}},
        {"chunk size",
         {.head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
          .piece = QByteArray(1024, '0'),
          .pieces = piecesOf(1024),
          .thenHold = true}},
    };
    // The network reads a head whole before it tells of it, so only the call's deadline ends one that never ends.
    for (const auto &[name, script] : cases) {
        SCOPED_TRACE(name);
        resetPeakMemory();
        [[maybe_unused]] const qint64 before = residentBytes();
        RawServer fast(script);
        PubValue::baseURL = fast.url();
        QElapsedTimer clock;
        clock.start();
        const ServiceReply reply = send(SenderPolicy::reusableCall(), {.path = "/api/v1/historybox", .deadline = 2000});
        EXPECT_EQ(reply.outcome, Outcome::TransportFailed);
        EXPECT_GE(clock.elapsed(), 1800);
        EXPECT_LT(clock.elapsed(), 4000);
        // The whole head came before the deadline: it is the head that the deadline ended, not a silence.
        EXPECT_EQ(fast.sentOut(), script.pieces * script.piece.size());
        // Qt's network thread reads on through what came even after the abort, and takes the manager's next request
        // only then: the next case waits for it to hang up.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fast.ended() == 1; }, 20000));
#ifndef __SANITIZE_ADDRESS__
        // The address checker keeps freed memory aside, so the peak tells nothing under it.
        EXPECT_LT(peakResidentBytes() - before, 16 * MiB);
#endif
    }

    // Trailers are not read at all: the reply ends at its last chunk, whole or failed by what came with it, and
    // never waits for the trailers' end.
    RawServer trailing({.head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n[\r\n0\r\n",
                        .piece = "X-More: " + QByteArray(1000, 'a') + "\r\n"});
    PubValue::baseURL = trailing.url();
    QElapsedTimer clock;
    clock.start();
    const ServiceReply reply = send(SenderPolicy::reusableCall(), {.path = "/api/v1/historybox", .deadline = 2000});
    EXPECT_EQ(reply.body, reply.outcome == Outcome::Replied ? "[" : "");
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_LT(trailing.sentOut(), 16 * MiB);
}

TEST_F(Client, ReusesItsConnection)
{
    CuttingServer kept(true);
    PubValue::baseURL = kept.url();
    kept.answer("/api/v1/info/", {answerOf("{}"), answerOf("{}")});
    kept.answer("/api/v1/historybox", {answerOf("[]")});
    // Two senders, one after the other, and a request with a body.
    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/"}).body, "{}");
    EXPECT_EQ(send(SenderPolicy::home(), {.path = "/api/v1/info/"}).body, "{}");
    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.method = "POST", .path = "/api/v1/historybox", .body = "{}"}).body,
              "[]");
    EXPECT_EQ(kept.paths().size(), 3);
    EXPECT_EQ(kept.connections(), 1);
}

// What a reply asks the client to keep is not kept: the next request carries no cookie, on the same connection too.
TEST_F(Client, ReusesItsConnectionButKeepsNoCookie)
{
    CuttingServer kept(true);
    PubValue::baseURL = kept.url();
    const QByteArray cookie
        = "HTTP/1.1 200 OK\r\nSet-Cookie: session=" + QByteArray(3000, 'x') + "; Path=/\r\nContent-Length: 2\r\n\r\n{}";
    kept.answer("/api/v1/info/", {cookie, answerOf("{}")});
    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/"}).body, "{}");
    EXPECT_EQ(send(SenderPolicy::home(), {.path = "/api/v1/info/"}).body, "{}");
    ASSERT_EQ(kept.heads().size(), 2);
    EXPECT_FALSE(kept.heads()[1].toLower().contains("\r\ncookie:")) << kept.heads()[1].toStdString();
    EXPECT_EQ(kept.connections(), 1);
}

TEST_F(Client, GoesThroughTheSystemProxy)
{
    // The proxy alone knows the service's name, so nothing reaches it but through the proxy; a loopback address would
    // be reached directly, whatever the proxy.
    CuttingServer proxy(true);
    const QByteArray service = "http://service.invalid:8080";
    proxy.answer(service + "/api/v1/info/", {answerOf("through")});
    const QByteArray before = qgetenv("http_proxy"), exempt = qgetenv("no_proxy");
    qputenv("http_proxy", proxy.url().toLatin1());
    qunsetenv("no_proxy");
    // As where Qt is built not to take the system's proxy by default.
    const bool system = QNetworkProxyFactory::usesSystemConfiguration();
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    const auto restore = qScopeGuard([&] {
        qputenv("http_proxy", before);
        qputenv("no_proxy", exempt);
        QNetworkProxyFactory::setUseSystemConfiguration(system);
    });
    PubValue::baseURL = QString::fromLatin1(service);
    const ServiceReply reply = send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/"});
    EXPECT_EQ(reply.outcome, Outcome::Replied);
    EXPECT_EQ(reply.body, "through");
    ASSERT_EQ(proxy.heads().size(), 1);
    EXPECT_TRUE(proxy.heads()[0].startsWith("GET " + service + "/api/v1/info/ HTTP/1.1\r\n"));
    // Signed as the service sees it: by its path.
    EXPECT_TRUE(proxy.heads()[0].contains("X-Signature: "));
}

TEST_F(Client, OneDeadlinePerCall)
{
    using namespace std::chrono_literals;
    // Each attempt well within the deadline, the three together past it.
    server.script("GET", "/api/v1/info/", {{.status = 401, .delay = 400ms}, {.body = "late", .delay = 400ms}});
    server.script("POST", "/auth/refresh/", {{.body = Refreshed, .delay = 400ms}});
    QElapsedTimer clock;
    clock.start();
    const ServiceReply late = send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/", .deadline = 1000});
    EXPECT_EQ(late.outcome, Outcome::TransportFailed);
    // A timer may fire a little early.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 1200);
    EXPECT_EQ(server.requestsTo("/auth/refresh/").size(), 1);

    // Within it, the same call is answered.
    PubValue::updateSecureValues(SignedIn);
    server.script("GET", "/api/v1/info/", {{.status = 401, .delay = 400ms}, {.body = "here", .delay = 400ms}});
    server.script("POST", "/auth/refresh/", {{.body = Refreshed, .delay = 400ms}});
    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.path = "/api/v1/info/", .deadline = 3000}).body, "here");
}

TEST_F(Client, EachSenderSendsItsLastFieldsInTheirOrder)
{
    // The reusable call's refresh names the device before "X-Master"; the screens' senders name it after "X-Master" on
    // every request, their refreshes included. One value for each name: the last type, the device's own id.
    const QByteArrayList deviceFirst = {"Content-Type", "X-DeviceId", "X-Master"};
    const QByteArrayList deviceLast = {"Content-Type", "X-Master", "X-DeviceId"};
    const struct
    {
        SenderPolicy policy;
        QByteArray method;
        QByteArrayList request, refresh;
    } cases[] = {
        {SenderPolicy::reusableCall(), "GET", {"Content-Type", "X-Master"}, deviceFirst},
        {SenderPolicy::reusableCall(), "POST", {"Content-Type", "X-Master"}, deviceFirst},
        {SenderPolicy::shell(), "GET", deviceLast, deviceLast},
        {SenderPolicy::shell(), "POST", deviceLast, deviceLast},
        {SenderPolicy::home(), "GET", deviceLast, deviceLast},
        {SenderPolicy::optimizationJob(), "POST", deviceLast, deviceLast},
    };
    const auto fieldsOf = [](const QByteArray &head) {
        QByteArrayList names;
        for (const QByteArray &line : head.split('\n').mid(1))
            names.append(line.left(line.indexOf(':')));
        return names;
    };
    for (const auto &[policy, method, request, refresh] : cases) {
        SCOPED_TRACE(policy.refreshPath.toStdString() + " " + method.toStdString());
        PubValue::updateSecureValues(SignedIn);
        CuttingServer kept(true);
        PubValue::baseURL = kept.url();
        kept.answer("/api/v1/info/", {answerOf("", "401 Unauthorized"), answerOf("{}")});
        kept.answer(policy.refreshPath.toLatin1(), {answerOf(Refreshed)});
        SignedClient client(policy);
        EXPECT_EQ(send(client, {.method = method, .path = "/api/v1/info/", .body = "{}"}).body, "{}");
        ASSERT_EQ(kept.heads().size(), 3);
        for (const auto &[head, order] : {std::pair(kept.heads()[0], request), std::pair(kept.heads()[1], refresh),
                                          std::pair(kept.heads()[2], request)}) {
            QByteArrayList fields = fieldsOf(head);
            fields.removeIf([&](const QByteArray &name) { return !order.contains(name); });
            EXPECT_EQ(fields, order) << head.toStdString();
            EXPECT_TRUE(head.contains("\r\nContent-Type: application/json; charset=utf-8"));
        }
    }
}

// A sign-in carries its three fields and no others of the kind, the edition's last.
TEST_F(Client, EachSenderSendsItsLastFieldsInTheirOrderAlsoAtSignIn)
{
    CuttingServer kept(true);
    PubValue::baseURL = kept.url();
    kept.answer("/auth/request-otp", {answerOf("{}")});
    SignedClient client(SenderPolicy::signIn());
    EXPECT_EQ(
        send(
            client,
            {.method = "POST", .path = "/auth/request-otp", .body = "{}", .signing = ServiceRequest::Signing::Unsigned})
            .body,
        "{}");
    ASSERT_EQ(kept.heads().size(), 1);
    QByteArrayList fields;
    for (const QByteArray &line : kept.heads()[0].split('\n').mid(1))
        if (const QByteArray name = line.left(line.indexOf(':')); name.startsWith("X-") || name == "Content-Type")
            fields.append(name);
    EXPECT_EQ(fields, (QByteArrayList{"Content-Type", "X-Master", "X-Platform"})) << kept.heads()[0].toStdString();
}

TEST_F(Client, NoLogLineCarriesAQueryOrAToken)
{
    // The announcements ask by the phone number in the query; the network's own texts for a failed request name
    // its whole address when the service answers with an error status.
    const LogLines log;
    const QString path = u"/api/v1/ads?phoneOrEmail=09121234567"_s;
    const RawServer::Script scripts[] = {
        // Past its deadline, broken off past its limit, packed, cut short, and answered with an error status.
        {.head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n[",
         .piece = " ",
         .pause = std::chrono::milliseconds(20)},
        {.head = "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n[", .pieces = 0},
        {.head = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 2\r\n\r\n[]", .pieces = 0},
        {.head = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n\r\n{", .pieces = 0},
        {.head = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n", .pieces = 0},
    };
    for (const RawServer::Script &script : scripts) {
        SCOPED_TRACE(script.head.toStdString());
        RawServer raw(script);
        PubValue::baseURL = raw.url();
        const ServiceReply reply = send(SenderPolicy::home(), {.path = path, .deadline = 600});
        EXPECT_FALSE(reply.error.contains(u'?')) << reply.error.toStdString();
    }
    PubValue::baseURL = u"http://127.0.0.1:1"_s;
    send(SenderPolicy::home(), {.path = path});
    const QStringList lines = log.lines();

    ASSERT_FALSE(lines.isEmpty());
    for (const QString &line : std::as_const(lines)) {
        for (const QString &secret : {u"phoneOrEmail"_s, u"0912"_s, OldToken, u"secret"_s})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}
