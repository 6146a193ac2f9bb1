#include "../data/Database.h"
#include "ServiceCalls.h"
#include "home/HomeController.h"
#include "home/PushNotificationSetup.h"
#include "home/ServiceLink.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString TokenPath = u"/devices/token"_s;

struct PushTest
{
    explicit PushTest(const QString &platform = {})
        : device(platform)
    {
        PushNotificationSetup::deviceToken.reset();
        ServiceCalls::signIn(server.url());
        PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
        server.script("POST", TokenPath, {{200, R"({"registered": true})"}});
    }
    ~PushTest() { DbTransaction::setInstance(nullptr); }

    TestDevice device;
    Database file;
    ScriptedServer server;
};

} // namespace

TEST(PushRegistration, SendsTheTokenOfTheDeviceThreeSecondsAfterTheHome)
{
    const struct
    {
        QString platform;
        bool hasPush;
        QString token;
        QJsonObject body;
    } cases[] = {
        {{}, true, {}, {{"deviceId", "desktop-windowsId"}, {"token", "desktop-tokenId"}}},
        {u"android-bazaar"_s, true, u"tok-1"_s, {{"deviceId", "simulated-android"}, {"token", "tok-1"}}},
        {u"ios"_s, true, {}, {{"deviceId", "simulated-ios"}, {"token", QJsonValue::Null}}},
        {u"android-web"_s, false, {}, {{"deviceId", "simulated-android"}, {"token", QJsonValue::Null}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.platform.toStdString());
        PushTest fixture(c.platform);
        if (!c.platform.isEmpty())
            fixture.device.phone().hasPush = c.hasPush;
        HomeController home;
        home.initialize();
        if (!c.token.isEmpty()) {
            ASSERT_TRUE(fixture.device.phone().pushToken);
            fixture.device.phone().pushToken(c.token);
        }
        QTest::qWait(2500);
        EXPECT_TRUE(fixture.server.requestsTo(TokenPath).isEmpty());
        // The inbox asks too; only the token registration counts here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.server.requestsTo(TokenPath).isEmpty(); }, 3000));
        const auto sent = fixture.server.requestsTo(TokenPath);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(ServiceCalls::body(sent[0]), c.body);
        EXPECT_TRUE(ServiceCalls::signedOverItself(sent[0]));
        EXPECT_THAT(sent[0].header("Idempotency-Key").toStdString(), testing::MatchesRegex("[0-9a-f]{32}"));
    }
}

TEST(PushRegistration, AHomeLeftOrSignedOutEarlySendsNothing)
{
    PushTest fixture(u"android-bazaar"_s);
    {
        HomeController left;
        left.initialize();
        QTest::qWait(500);
    }
    HomeController signedOut;
    signedOut.initialize();
    signedOut.stopSessionRequests();
    QTest::qWait(3500);
    EXPECT_TRUE(fixture.server.requestsTo(TokenPath).isEmpty());
}

TEST(PushRegistration, AMessageOpensOnlyWebAndStoreLinks)
{
    PushTest fixture(u"android-bazaar"_s);
    HomeController home;
    home.initialize();
    auto &phone = fixture.device.phone();
    ASSERT_TRUE(phone.pushMessage);
    for (const char *link : {"https://example.com/offer", "bazaar://details?id=app", "file:///etc/passwd",
                             "javascript:alert(1)", "ftp://example.com/x", ""})
        phone.pushMessage(QString::fromLatin1(link));
    EXPECT_EQ(phone.openedUrls,
              (QList<QUrl>{QUrl(u"https://example.com/offer"_s), QUrl(u"bazaar://details?id=app"_s)}));
}
