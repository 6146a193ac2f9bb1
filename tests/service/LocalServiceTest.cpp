/*
 * Runs the application's own request code against a real service process, so both sides of the
 * protocol are checked together. Each test gets a fresh process with an empty data folder, and the
 * address that process prints becomes the base URL for all requests. A test first signs in, which
 * puts tokens and keys in the secure store; later sends depend on them, so sign-in has to come
 * first. The tests then cover ordinary requests by different senders, recovery from a refused
 * access token, and optimization requests built from project rows.
 */
#include "optimization/ProjectOptimizationPayload.h"
#include "service/SignInCredentials.h"
#include "service/SignedClient.h"
#include "state/PubValue.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Signing = ServiceRequest::Signing;

namespace {

// Goes unescaped into a JSON body and a query string, and must match the number in the line the
// program prints, so keep it to plain digits.
const QByteArray Phone = "09120000001";

// The client of the application against the local service program: written apart, they must agree on the wire.
class LocalService : public testing::Test
{
protected:
    LocalService()
    {
        // Port 0 lets the system pick a free port, so runs side by side don't collide. The real
        // port is known only from the first line printed.
        program.start(TAVRIN_SERVICE, {"--port", "0", "--data", folder.filePath("data")});
        const QString listening = line();
        EXPECT_TRUE(listening.startsWith(u"listening on http://127.0.0.1:"_s)) << listening.toStdString();
        PubValue::baseURL = listening.section(u' ', 2);
    }

    ~LocalService() override
    {
        // The process is given up to ten seconds to end before the members go, because its data
        // lies in the temporary folder that is removed next.
        program.terminate();
        program.waitForFinished(10000);
    }

    // The next line that the program prints, within a few seconds.
    QString line()
    {
        // A wait that brings only part of a line starts another, so the five seconds bound each
        // silence and not the whole call. On a timeout or the program's end, whatever has arrived
        // is returned, possibly an empty string.
        while (!program.canReadLine() && program.waitForReadyRead(5000)) {}
        return QString::fromUtf8(program.readLine()).trimmed();
    }

    static ServiceReply send(const SenderPolicy &policy, ServiceRequest request)
    {
        SignedClient client(policy);
        std::optional<ServiceReply> reply;
        client.send(std::move(request), [&](const ServiceReply &r) { reply = r; });
        // The wait keeps the event loop turning, which the network reply needs in order to arrive.
        // On a timeout the failure is recorded and an empty reply is returned, so the caller
        // carries on to its own checks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 20000));
        return reply.value_or(ServiceReply{});
    }

    // As the sign-in screen does it: the code as the program prints it, then the verified keys stored.
    void signIn()
    {
        // Sent unsigned, since no keys exist until the verification below has been accepted.
        const auto asked = send(SenderPolicy::signIn(),
                                {.method = "POST",
                                 .path = u"/auth/request-otp"_s,
                                 .body = R"({"phoneOrEmail":")" + Phone + R"("})",
                                 .signing = Signing::Unsigned});
        // A fatal assertion leaves this function only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_EQ(asked.status, 200);
        // Output is read strictly in order: the constructor took the listening line, so the next
        // one has to be the code. Anything else the program prints before it would break this.
        const QString printed = line();
        ASSERT_TRUE(printed.startsWith(u"code for "_s + QString::fromLatin1(Phone) + u": "_s)) << printed.toStdString();
        // The code is the fourth field of the printed line: "code for 09120000001: 12345" gives
        // "12345".
        const QJsonObject verification{{"phoneOrEmail", QString::fromLatin1(Phone)},
                                       {"code", printed.section(u' ', 3)},
                                       {"deviceId", "desktop-windowsId"},
                                       {"deviceInfo", "desktop-windowsInfo"},
                                       {"reprovision", true}};
        const auto verified = send(SenderPolicy::signIn(),
                                   {.method = "POST",
                                    .path = u"/auth/verify-otp"_s,
                                    .body = QJsonDocument(verification).toJson(),
                                    .signing = Signing::Unsigned});
        ASSERT_EQ(verified.status, 200);
        ASSERT_EQ(SignInCredentials::acceptVerification(verified.body), SignInCredentials::Acceptance::Stored);
    }

    // An access token that the service no longer takes, as after its hour.
    static void spoilAccessToken()
    {
        const QString token = PubValue::getSecureValue(SignInCredentials::AccessToken).value_or(QString());
        // Keeps the first two parts of the token and replaces the signature: "head.payload.sig"
        // becomes "head.payload.AAAA". The payload still decodes, but the signature no longer fits
        // it.
        PubValue::setSecureValue(SignInCredentials::AccessToken, token.section(u'.', 0, 1) + u".AAAA"_s);
    }

    TestDevice device;
    // Declared before the process, so it is destroyed after it and the folder outlives its user.
    QTemporaryDir folder;
    QProcess program;
};

} // namespace

TEST_F(LocalService, EverySenderIsHeardWithTheKeysOfItsSignIn)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QByteArray profile = R"({"Name":"کارگاه نور","Family":"_","CityId":801,"JobId":1})";
    const QByteArray token = R"({"deviceId":"desktop-windowsId","token":null})";
    // No job is ever submitted in this test, so the service cannot know this id.
    const QString unknownJob = u"0123456789abcdef0123456789abcdef"_s;
    const struct
    {
        SenderPolicy policy;
        ServiceRequest request;
        int status;
    } cases[] = {
        {SenderPolicy::home(), {.path = u"/api/v1/info/"_s}, 200},
        {SenderPolicy::home(), {.path = u"/jobCatagory/"_s}, 200},
        {SenderPolicy::reusableCall(), {.path = u"/api/v1/provinces?idCountry=1"_s}, 200},
        {SenderPolicy::reusableCall(), {.path = u"/api/v1/cities?idProvince=8"_s}, 200},
        {SenderPolicy::shell(), {.method = "POST", .path = u"/api/v1/complate/"_s, .body = profile}, 200},
        {SenderPolicy::reusableCall(),
         {.method = "POST", .path = u"/api/v1/request"_s, .body = R"({"Describtion":"نظر"})"},
         200},
        {SenderPolicy::home(), {.method = "POST", .path = u"/devices/token"_s, .body = token}, 200},
        {SenderPolicy::home(), {.path = u"/api/v1/ads?phoneOrEmail="_s + QString::fromLatin1(Phone)}, 200},
        // Heard and signed soundly, but there is no such job.
        {SenderPolicy::optimizationJob(), {.path = u"/api/v2/calc/status/"_s + unknownJob}, 404},
        {SenderPolicy::optimizationJob(), {.method = "DELETE", .path = u"/api/v2/calc/"_s + unknownJob}, 404},
    };
    for (const auto &c : cases) {
        const ServiceReply reply = send(c.policy, c.request);
        // Checked apart from the status: an expected 404 must be an answer from the service, not a
        // failed connection or refresh.
        EXPECT_EQ(reply.outcome, ServiceReply::Outcome::Replied) << c.request.path.toStdString();
        EXPECT_EQ(reply.status, c.status) << c.request.path.toStdString() << ' ' << reply.body.toStdString();
    }

    const auto inbox = send(SenderPolicy::reusableCall(), {.path = u"/api/v1/historybox"_s});
    ASSERT_EQ(inbox.status, 200);
    const QJsonArray notices = QJsonDocument::fromJson(inbox.body).array();
    ASSERT_FALSE(notices.isEmpty());
    // The id comes from the inbox just fetched, so the request marks a notice that exists; an id
    // of 12 gives {"Id":12}.
    const QByteArray read = R"({"Id":)" + QByteArray::number(notices[0]["Id"].toInteger()) + '}';
    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.method = "PUT", .path = u"/api/v1/readbox"_s, .body = read}).status,
              200);
}

TEST_F(LocalService, EachSenderRefreshesARefusedTokenOnItsOwnPath)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    for (const SenderPolicy &policy :
         {SenderPolicy::reusableCall(), SenderPolicy::home(), SenderPolicy::shell(), SenderPolicy::optimizationJob()}) {
        // Needed on every turn, because the refresh in the turn before stored a good token again.
        spoilAccessToken();
        // A 200 here means the whole chain worked: refusal, refresh on the policy's path, and a
        // repeat with the new token.
        const ServiceReply reply = send(policy, {.path = u"/api/v1/info/"_s});
        EXPECT_EQ(reply.status, 200) << policy.refreshPath.toStdString();
    }

    // Two requests that met the refusal together: the later refresh still holds the refresh token the earlier one
    // used up.
    const auto before = PubValue::getSecureValue(SignInCredentials::RefreshToken).value_or(QString());
    spoilAccessToken();
    ASSERT_EQ(send(SenderPolicy::home(), {.path = u"/api/v1/info/"_s}).status, 200);
    // Say the store held R1: the request above traded it for R2, and this puts R1 back. The next
    // request must then refresh with the used R1 and still succeed.
    PubValue::setSecureValue(SignInCredentials::RefreshToken, before);
    spoilAccessToken();
    const ServiceReply later = send(SenderPolicy::home(), {.path = u"/jobCatagory/"_s});
    EXPECT_EQ(later.outcome, ServiceReply::Outcome::Replied);
    EXPECT_EQ(later.status, 200);
}

TEST_F(LocalService, EveryKindOfOptimizationRequestIsPlanned)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    const ProductRow board{.id = 7,
                           .name = u"MDF"_s,
                           .price = u"1,250,000"_s,
                           .isRotate = u"true"_s,
                           .type = 1,
                           .width = 366,
                           .height = 183};
    // A bar has a length only, held in the width; the height stays 0 here, in its pieces and in
    // its stock.
    const ProductRow profile{
        .id = 11, .name = u"Bar"_s, .price = u"5"_s, .isRotate = u"false"_s, .type = 2, .width = 600, .height = 0};
    const auto piece = [](qint64 product, double width, double height, int count) {
        return OrderDetailRow{.count = count, .width = width, .height = height, .productId = product};
    };
    OrderDetailRow banded = piece(7, 60, 40, 3);
    banded.label = u"door"_s;
    banded.typeRotate = int(PieceRotation::Rotatable);
    banded.edgeTop = banded.edgeLeft = 1;
    banded.edgeSize = 4;
    OrderDetailRow disabled = piece(7, 50, 50, 2);
    disabled.isEnable = 0;
    const StoreRow sheet{.id = 1, .width = 244, .height = 122, .count = 4, .productId = 7, .label = u"shelf"_s};
    StoreRow trimmed{.id = 2, .width = 280, .height = 207, .count = 2, .productId = 7, .priority = 3};
    trimmed.trimLeft = trimmed.trimTop = 1.5;
    const StoreRow bar{.id = 3, .width = 580, .height = 0, .count = 5, .productId = 11, .type = 2};

    // The numbers stay the same whichever unit is passed; just the unit's text changes. Settings
    // and both products go into every case, while the kind selects the piece rows and the stock.
    const auto sources = [&](ProjectKind kind, const QString &unit) {
        SettingsRow settings{.fixed_top = 1, .fixed_bottom = 1, .fixed_left = 1, .fixed_right = 1};
        settings.auto_top = settings.auto_right = 10;
        settings.min_cut_margin = 0.5;
        settings.thickBlade = 0.4;
        settings.unit = unit;
        settings.sheetPriority = u"Manual"_s;
        settings.piecePriority = u"Auto"_s;
        const bool bars = kind == ProjectKind::Bars;
        // The stored waste length "abc" is deliberately no number: building the payload has to
        // cope with it and still yield a request the service accepts.
        return PayloadSources{
            .order = {.id = 5, .name = u"Kitchen"_s, .typeOptimal = int(kind)},
            .settings = {settings},
            .products = {board, profile},
            .rows
            = bars ? QList{piece(11, 120, 0, 4), piece(11, 75.5, 0, 2)} : QList{banded, piece(7, 30, 20, 5), disabled},
            .stock = bars ? QList{bar} : QList{sheet, trimmed},
            .stored
            = {.profileBlade = u"0.3"_s, .sheetWasteLength = u"abc"_s, .minimumOneDimensionalRemnantLength = u"20"_s},
        };
    };
    // Stock is filled in for the catalogue cases too, so inventoryMode alone tells the two sources
    // apart.
    const struct
    {
        const char *name;
        PayloadSources sources;
        PayloadOptions options;
    } cases[] = {
        {"boards from the catalogue", sources(ProjectKind::Sheets, u"CM"_s), {.showEdgeBandColumn = true}},
        {"boards with bands in the cut, in millimetres as stored in lower case",
         sources(ProjectKind::Sheets, u"mm"_s),
         {.showRotationColumn = true, .showEdgeBandColumn = true, .includeEdgeBandSizeInCut = true}},
        {"boards from the inventory", sources(ProjectKind::Sheets, u"MM"_s), {.inventoryMode = true}},
        {"bars from the catalogue", sources(ProjectKind::Bars, u"CM"_s), {}},
        {"bars from the inventory", sources(ProjectKind::Bars, u"CM"_s), {.inventoryMode = true}},
    };
    for (const auto &c : cases) {
        const QByteArray body = ProjectOptimizationPayload::build(c.sources, c.options).payload.toJson().toUtf8();
        // The plan is read from the reply to this POST itself; no job status is polled.
        const ServiceReply reply
            = send(SenderPolicy::optimizationJob(), {.method = "POST", .path = u"/api/v2/calc"_s, .body = body});
        EXPECT_EQ(reply.status, 200) << c.name << ' ' << reply.body.toStdString();
        // A body that is not JSON, or has no "Pages", reads as an empty array and fails here, so a
        // bare 200 is not enough.
        EXPECT_FALSE(QJsonDocument::fromJson(reply.body)["Pages"].toArray().isEmpty()) << c.name;
    }
}
