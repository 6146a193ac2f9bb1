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

const QByteArray Phone = "09120000001";

// The client of the application against the local service program: written apart, they must agree on the wire.
class LocalService : public testing::Test
{
protected:
    LocalService()
    {
        program.start(TAVRIN_SERVICE, {"--port", "0", "--data", folder.filePath("data")});
        const QString listening = line();
        EXPECT_TRUE(listening.startsWith(u"listening on http://127.0.0.1:"_s)) << listening.toStdString();
        PubValue::baseURL = listening.section(u' ', 2);
    }

    ~LocalService() override
    {
        program.terminate();
        program.waitForFinished(10000);
    }

    // The next line that the program prints, within a few seconds.
    QString line()
    {
        while (!program.canReadLine() && program.waitForReadyRead(5000)) {}
        return QString::fromUtf8(program.readLine()).trimmed();
    }

    static ServiceReply send(const SenderPolicy &policy, ServiceRequest request)
    {
        SignedClient client(policy);
        std::optional<ServiceReply> reply;
        client.send(std::move(request), [&](const ServiceReply &r) { reply = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 20000));
        return reply.value_or(ServiceReply{});
    }

    // As the sign-in screen does it: the code as the program prints it, then the verified keys stored.
    void signIn()
    {
        const auto asked = send(SenderPolicy::signIn(),
                                {.method = "POST",
                                 .path = u"/auth/request-otp"_s,
                                 .body = R"({"phoneOrEmail":")" + Phone + R"("})",
                                 .signing = Signing::Unsigned});
        ASSERT_EQ(asked.status, 200);
        const QString printed = line();
        ASSERT_TRUE(printed.startsWith(u"code for "_s + QString::fromLatin1(Phone) + u": "_s)) << printed.toStdString();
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
        ASSERT_TRUE(SignInCredentials::acceptVerification(verified.body));
    }

    // An access token that the service no longer takes, as after its hour.
    static void spoilAccessToken()
    {
        const QString token = PubValue::getSecureValue(SignInCredentials::AccessToken).value_or(QString());
        PubValue::setSecureValue(SignInCredentials::AccessToken, token.section(u'.', 0, 1) + u".AAAA"_s);
    }

    TestDevice device;
    QTemporaryDir folder;
    QProcess program;
};

} // namespace

TEST_F(LocalService, EverySenderIsHeardWithTheKeysOfItsSignIn)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QByteArray profile = R"({"Name":"کارگاه نور","Family":"_","CityId":801,"JobId":1})";
    const QByteArray token = R"({"deviceId":"desktop-windowsId","token":null})";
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
        EXPECT_EQ(reply.outcome, ServiceReply::Outcome::Replied) << c.request.path.toStdString();
        EXPECT_EQ(reply.status, c.status) << c.request.path.toStdString() << ' ' << reply.body.toStdString();
    }

    const auto inbox = send(SenderPolicy::reusableCall(), {.path = u"/api/v1/historybox"_s});
    ASSERT_EQ(inbox.status, 200);
    const QJsonArray notices = QJsonDocument::fromJson(inbox.body).array();
    ASSERT_FALSE(notices.isEmpty());
    const QByteArray read = R"({"Id":)" + QByteArray::number(notices[0]["Id"].toInteger()) + '}';
    EXPECT_EQ(send(SenderPolicy::reusableCall(), {.method = "PUT", .path = u"/api/v1/readbox"_s, .body = read}).status,
              200);
}

TEST_F(LocalService, EachSenderRefreshesARefusedTokenOnItsOwnPath)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    for (const SenderPolicy &policy :
         {SenderPolicy::reusableCall(), SenderPolicy::home(), SenderPolicy::shell(), SenderPolicy::optimizationJob()}) {
        spoilAccessToken();
        const ServiceReply reply = send(policy, {.path = u"/api/v1/info/"_s});
        EXPECT_EQ(reply.status, 200) << policy.refreshPath.toStdString();
    }

    // Two requests that met the refusal together: the later refresh still holds the refresh token the earlier one
    // used up.
    const auto before = PubValue::getSecureValue(SignInCredentials::RefreshToken).value_or(QString());
    spoilAccessToken();
    ASSERT_EQ(send(SenderPolicy::home(), {.path = u"/api/v1/info/"_s}).status, 200);
    PubValue::setSecureValue(SignInCredentials::RefreshToken, before);
    spoilAccessToken();
    const ServiceReply later = send(SenderPolicy::home(), {.path = u"/jobCatagory/"_s});
    EXPECT_EQ(later.outcome, ServiceReply::Outcome::Replied);
    EXPECT_EQ(later.status, 200);
}
