/*
 * Checks how the home registers the device's push token with the server, and how
 * PushNotificationSetup sets up the push service and passes on in-app messages.
 * HomeController::initialize() starts both: messages are heard at once, while the token goes out
 * about three seconds later. Tests that go through HomeController use PushTest for a signed-in
 * device, a database and a server; the others call setup() directly on a TestDevice. The device
 * token is static and outlives a test, so it is emptied where a test depends on it.
 */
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

// A plain struct and no test fixture class, so that a test can build a new one for each of its
// cases, with that case's platform.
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
    // This body runs before the members are destroyed, so the transaction is let go while its
    // database file still exists.
    ~PushTest() { DbTransaction::setInstance(nullptr); }

    TestDevice device;
    Database file;
    ScriptedServer server;
};

} // namespace

TEST(PushRegistration, SendsTheTokenOfTheDeviceThreeSecondsAfterTheHome)
{
    using enum PushService::Authorisation;
    // A registration is sent in all four cases. Without permission, or without a push service, the
    // token is sent as null and not left out.
    const struct
    {
        QString platform;
        bool hasPush;
        PushService::Authorisation status;
        QJsonObject body;
    } cases[] = {
        {{}, true, Authorised, {{"deviceId", "desktop-windowsId"}, {"token", "desktop-tokenId"}}},
        {u"android-bazaar"_s, true, Authorised, {{"deviceId", "simulated-android"}, {"token", "tok-1"}}},
        {u"ios"_s, true, Denied, {{"deviceId", "simulated-ios"}, {"token", QJsonValue::Null}}},
        {u"android-web"_s, false, Authorised, {{"deviceId", "simulated-android"}, {"token", QJsonValue::Null}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.platform.toStdString());
        PushTest fixture(c.platform);
        // The desktop case names no platform and leaves the simulated phone as it is.
        if (!c.platform.isEmpty()) {
            fixture.device.phone().hasPush = c.hasPush;
            fixture.device.phone().pushService.status = c.status;
            fixture.device.phone().pushService.token = u"tok-1"_s;
        }
        HomeController home;
        home.initialize();
        QTest::qWait(2500);
        // Nothing may go out in the first 2.5 seconds. The wait below then allows 3 more, so the
        // request has to come between about 2.5 and 5.5 seconds after initialize().
        EXPECT_TRUE(fixture.server.requestsTo(TokenPath).isEmpty());
        // The inbox asks too; only the token registration counts here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.server.requestsTo(TokenPath).isEmpty(); }, 3000));
        const auto sent = fixture.server.requestsTo(TokenPath);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(ServiceCalls::body(sent[0]), c.body);
        EXPECT_TRUE(ServiceCalls::signedOverItself(sent[0]));
        // The expression has to match the whole header: exactly 32 lower-case hexadecimal digits.
        EXPECT_THAT(sent[0].header("Idempotency-Key").toStdString(), testing::MatchesRegex("[0-9a-f]{32}"));
    }
}

TEST(PushRegistration, ConfiguresThePushServiceAndAsksOnlyWhenTheSystemHasNotAsked)
{
    using enum PushService::Authorisation;
    // The answer matters only where the status is not determined. The last case would get a yes,
    // but a status of denied means the question is not asked, so there is no token either.
    const struct
    {
        PushService::Authorisation status;
        PushService::Authorisation answer;
        int questions;
        std::optional<QString> token;
    } cases[] = {
        {Authorised, Authorised, 0, u"simulated-push-token"_s},
        {NotDetermined, Authorised, 1, u"simulated-push-token"_s},
        {NotDetermined, Denied, 1, std::nullopt},
        {Denied, Authorised, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        // Puts both values into one number, the status in the tens and the answer in the units.
        SCOPED_TRACE(int(c.status) * 10 + int(c.answer));
        // A new device for each case starts the counts of questions, registrations and
        // configurations again. The token belongs to no device and has to be emptied by hand.
        const TestDevice device(u"ios"_s);
        PushNotificationSetup::deviceToken.reset();
        SimulatedPush &push = device.phone().pushService;
        push.status = c.status;
        push.answer = c.answer;
        QStringList tokens;
        PushNotificationSetup::setup([&](const QString &token) { tokens << token; }, {}, {});
        // Lets the event loop run, for answers that come only after setup() has returned.
        QTest::qWait(20);
        EXPECT_EQ(push.authorisationRequests, c.questions);
        EXPECT_EQ(push.registrations, c.token ? 1 : 0);
        EXPECT_EQ(PushNotificationSetup::deviceToken, c.token);
        EXPECT_EQ(tokens, c.token ? QStringList{*c.token} : QStringList());

        // The service is configured once in every case, also where permission is denied and no
        // registration follows.
        ASSERT_EQ(push.configurations.size(), 1);
        const PushConfiguration &sent = push.configurations.first();
        EXPECT_EQ(sent.service, u"fcm"_s);
        EXPECT_TRUE(sent.sandbox);
        EXPECT_TRUE(sent.showInForeground);
        EXPECT_EQ(sent.categoryId, u"MESSAGE_CATEGORY"_s);
        ASSERT_EQ(sent.categoryActions.size(), 2);
        EXPECT_EQ(sent.categoryActions[0].identifier, u"OPEN_APP_BTN"_s);
        EXPECT_EQ(sent.categoryActions[0].title, u"OK"_s);
        EXPECT_TRUE(sent.categoryActions[0].opensApplication);
        EXPECT_EQ(sent.categoryActions[1].identifier, u"CANCEL_APP_BTN"_s);
        EXPECT_EQ(sent.categoryActions[1].title, u"Cancel"_s);
        EXPECT_TRUE(sent.categoryActions[1].destructive);
        EXPECT_FALSE(sent.categoryActions[1].opensApplication);
        EXPECT_EQ(sent.channelId, u"app_channel"_s);
        EXPECT_EQ(sent.channelName, u"App Channel"_s);
    }

    // A service without the messaging type is left alone.
    const TestDevice device(u"android-web"_s);
    device.phone().pushService.services.clear();
    PushNotificationSetup::setup({}, {}, {});
    EXPECT_TRUE(device.phone().pushService.configurations.isEmpty());
}

TEST(PushRegistration, AnInAppMessageHandsOverItsAppDataOrElseItsLink)
{
    const TestDevice device(u"android-bazaar"_s);
    QStringList handed;
    PushNotificationSetup::setup({}, {}, [&](const QString &data) { handed << data; });
    // This message carries both app data and a link. The data wins and is handed over as compact
    // JSON; the next one has only its link to give.
    device.phone().pushService.selectInAppMessage({{"offer", 7}}, u"https://example.com/x"_s);
    device.phone().pushService.selectInAppMessage({}, u"https://example.com/y"_s);
    EXPECT_EQ(handed, (QStringList{u"{\"offer\":7}"_s, u"https://example.com/y"_s}));

    // Without in-app messages nobody listens for them.
    device.phone().pushService.inAppMessages = false;
    PushNotificationSetup::setup({}, {}, [&](const QString &data) { handed << data; });
    device.phone().pushService.selectInAppMessage({}, u"https://example.com/z"_s);
    // Still the two from before: neither the handler given just now nor the earlier one received
    // the third link.
    EXPECT_EQ(handed.size(), 2);
}

TEST(PushRegistration, ARefusedTokenRegistrationIsNeitherRefreshedNorRepeated)
{
    PushTest fixture(u"android-web"_s);
    fixture.server.script("POST", TokenPath, {{401, R"({"detail": "expired"})"}});
    // The refresh is scripted to succeed with a new token. Were one tried, it would show both as a
    // request and in the stored "r1".
    fixture.server.script(
        "POST", u"/auth/refresh/"_s,
        {{200, R"({"access": "x.y.z", "refresh": "r2", "refresh_expires_in": 1, "token_type": "b"})"}});
    HomeController home;
    home.initialize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.server.requestsTo(TokenPath).isEmpty(); }, 4000));
    // Leaves time for a second registration or a refresh to arrive; without it the counts below
    // could be right only because they were read too early.
    QTest::qWait(300);
    EXPECT_EQ(fixture.server.requestsTo(TokenPath).size(), 1);
    EXPECT_TRUE(fixture.server.requestsTo(u"/auth/refresh/"_s).isEmpty());
    EXPECT_EQ(PubValue::getSecureValue(u"refresh_token"_s), u"r1"_s) << "the tokens stay as they were";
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
    // Longer than the three seconds after which either home would have sent its token.
    QTest::qWait(3500);
    EXPECT_TRUE(fixture.server.requestsTo(TokenPath).isEmpty());
}

TEST(PushRegistration, AMessageOpensOnlyWebAndStoreLinks)
{
    PushTest fixture(u"android-bazaar"_s);
    HomeController home;
    // In-app messages are heard as soon as this returns, so the test does not wait for the token
    // registration.
    home.initialize();
    auto &phone = fixture.device.phone();
    for (const char *link : {"https://example.com/offer", "bazaar://details?id=app", "file:///etc/passwd",
                             "javascript:alert(1)", "ftp://example.com/x", ""})
        phone.pushService.selectInAppMessage({}, QString::fromLatin1(link));
    // App data is no link.
    phone.pushService.selectInAppMessage({{"url", "https://example.com/data"}}, {});
    // The whole list is compared, so the order counts too, and an extra opening would fail as much
    // as a missing one. Of the six links only the web and the store one are opened; the file,
    // script, ftp and empty ones are dropped.
    EXPECT_EQ(phone.openedUrls,
              (QList<QUrl>{QUrl(u"https://example.com/offer"_s), QUrl(u"bazaar://details?id=app"_s)}));
}
