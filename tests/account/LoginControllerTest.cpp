/*
 * Drives a LoginController through phone sign-in against a scripted local server and a simulated
 * device. The controller sends to whatever PubValue::baseURL holds, so the fixture points that at
 * its server, and some tests repoint it at a dead port. The usual path is setMobile, submit,
 * phoneFadeFinished, then setCode and a second submit; the code stage opens only when both the
 * server's answer and the end of the fade have come. The countdown moves by hand through tick(),
 * and results are read from getters, toasts, recorded requests and the PubValue store. Replies
 * have to be scripted before the call that triggers the request.
 */
#include "account/LoginController.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/RawServer.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Reply = ScriptedServer::Reply;

namespace {

// Eleven digits, the most that setMobile keeps, so the number comes back from mobile() unchanged.
const QString Phone = u"09120000001"_s;
// The payload is {"sub":"u-17"}.
const QByteArray Verified = R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0.sig",
    "refresh_token": "r1", "expires_in": 3600, "refresh_expires_in": 2592000, "api_key": "key",
    "api_secret": "secret", "token_type": "Bearer"})";

// Members are destroyed in reverse order: the spy goes first, then the controller, and only then
// the server and device it talks to.
class Login : public testing::Test
{
protected:
    // An empty platform runs the plain tests; PhoneLogin passes a phone platform for those that
    // need SMS capture or a reachability switch.
    explicit Login(const QString &platform = {})
        : device(platform)
    {
        PubValue::baseURL = server.url();
        // Interval 0 leaves the countdown to explicit tick() calls. With a running timer, exact
        // values such as 01:59 after one tick would depend on how long the waits took.
        login.setTickInterval(0);
        toasts = std::make_unique<QSignalSpy>(&login, &LoginController::toast);
    }

    // Gives a null string before the first toast, so a comparison with an expected text fails
    // instead of reading an empty list.
    QString lastToast() const { return toasts->isEmpty() ? QString() : toasts->last().first().toString(); }

    // Runs the event loop until the controller is idle, and returns false after five seconds. It
    // returns true at once if nothing was started, so call it after submit() or resend().
    bool settled()
    {
        return QTest::qWaitFor([&] { return !login.busy(); }, 5000);
    }

    // Through the phone stage, with the fade-out ended at once.
    void reachCodeStage()
    {
        server.script("POST", u"/auth/request-otp"_s, {Reply{.status = 200}});
        login.setMobile(Phone);
        login.submit();
        // The fade ends here before the answer arrives. The controller has to remember that and
        // open the code stage when the 200 comes; SignsInWithTheCode covers the opposite order.
        login.phoneFadeFinished();
        // A failed ASSERT leaves only this helper, not the test that called it, so a test goes on
        // after a failure here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return login.otpMode(); }, 5000));
        ASSERT_FALSE(login.busy());
    }

    TestDevice device;
    ScriptedServer server;
    LoginController login;
    // Held by pointer because the spy is attached in the constructor's body, once the controller
    // exists.
    std::unique_ptr<QSignalSpy> toasts;
};

class PhoneLogin : public Login
{
protected:
    PhoneLogin()
        : Login(u"android-web"_s)
    {
    }
};

} // namespace

TEST_F(PhoneLogin, RefusesABadNumberBeforeSendingAnything)
{
    // An empty number is answered by a prompt in the form and a request for focus, not by a toast.
    QSignalSpy focus(&login, &LoginController::focusMobile);
    login.submit();
    EXPECT_EQ(login.mobilePrompt(), I18n::t(u"login.prompt.mobileRequired"_s));
    EXPECT_EQ(focus.count(), 1);
    EXPECT_TRUE(toasts->isEmpty());

    // Persian digits with a space and a hyphen: the separators are dropped and ten digits remain,
    // one short of a valid number, so the next submit is refused as invalid.
    login.setMobile(u"۰۹۱۲ ۰۰۰-۰۰۰"_s);
    EXPECT_EQ(login.mobile(), u"0912000000"_s) << "held as ASCII digits";
    login.submit();
    EXPECT_EQ(lastToast(), I18n::t(u"login.error.mobileInvalid"_s));

    login.setMobile(Phone + u"99"_s);
    EXPECT_EQ(login.mobile(), Phone) << "eleven digits at most";
    // The number is now valid, so only the device's missing connection can stop the request. The
    // refusal comes within submit() itself, as the toast is read without running the event loop.
    device.phone().reachable = false;
    login.submit();
    EXPECT_EQ(lastToast(), I18n::t(u"login.error.network"_s));
    EXPECT_FALSE(login.busy());
    // Gives a request sent by mistake time to reach the server before the list is checked.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Login, SignsInWithTheCodeAndStoresTheKeysWhole)
{
    server.script("POST", u"/auth/request-otp"_s, {Reply{.status = 200}});
    server.script("POST", u"/auth/verify-otp"_s, {Reply{.status = 200, .body = Verified}});
    login.setMobile(Phone);
    login.submit();
    EXPECT_TRUE(login.busy());
    EXPECT_TRUE(login.requestLoading());
    // The number is stored as soon as it is submitted, before the server has answered.
    EXPECT_EQ(PubValue::getSecureValue(u"UserPhone"_s), Phone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.answered() == 1; }, 5000));
    // The server having answered does not mean that the controller has handled the reply. Without
    // this pause the next check could pass merely because the reply was still unread.
    QTest::qWait(50);
    EXPECT_FALSE(login.otpMode()) << "the code stage waits for the end of the fade";
    login.phoneFadeFinished();
    EXPECT_TRUE(login.otpMode());
    EXPECT_EQ(login.countdown(), u"02:00"_s);
    login.tick();
    EXPECT_EQ(login.countdown(), u"01:59"_s);

    // Two digits are refused locally. The count of one verify request further down also proves
    // that this press sent nothing.
    login.setCode(u"12"_s);
    login.submit();
    EXPECT_EQ(lastToast(), I18n::t(u"login.error.codeInvalid"_s));

    QSignalSpy done(&login, &LoginController::startScreen);
    // Typed as Persian digits, sent as "1234" in the body below.
    login.setCode(u"۱۲۳۴"_s);
    login.submit();
    login.submit();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(server.requestsTo(u"/auth/verify-otp"_s).size(), 1) << "a second press sends nothing";

    const auto sent = server.requestsTo(u"/auth/verify-otp"_s).first();
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    // Comparing the whole object makes an added field fail the test as well as a missing or
    // changed one.
    EXPECT_EQ(body,
              QJsonObject({{"phoneOrEmail", Phone},
                           {"code", "1234"},
                           {"deviceId", "desktop-windowsId"},
                           {"deviceInfo", "desktop-windowsInfo"},
                           {"reprovision", true}}));
    for (const auto *name : {"Authorization", "Idempotency-Key", "X-DeviceId", "X-Signature"})
        EXPECT_EQ(sent.headerCount(name), 0) << name;
    EXPECT_EQ(sent.header("X-Master"), "20");
    EXPECT_EQ(sent.header("X-Platform"), "1");
    EXPECT_EQ(sent.header("Content-Type"), "application/json; charset=utf-8");

    EXPECT_EQ(PubValue::getSecureValue(u"VerifyLogin"_s), u"True"_s);
    // This id is no field of the reply: it is the "sub" claim inside the access token's payload.
    EXPECT_EQ(PubValue::getSecureValue(u"userId"_s), u"u-17"_s);
    // The reply carries a number here, but the store holds it as text.
    EXPECT_EQ(PubValue::getSecureValue(u"expires_in"_s), u"3600"_s);
    EXPECT_EQ(PubValue::getSecureValue(u"api_secret"_s), u"secret"_s);
    EXPECT_FALSE(PubValue::getSecureValue(u"token_type"_s));
}

TEST_F(Login, ARefusedOrUnreadableVerificationLeavesTheFormUsable)
{
    const QByteArray truncated = Verified.left(Verified.indexOf("api_key"));
    // A 201 with the complete body is refused like a 400, so a success status other than 200 does
    // not sign in. The 302 points back at the same path and must end as a refusal too.
    const std::pair<Reply, QString> cases[] = {
        {Reply{.status = 400, .body = R"({"error":"invalid_code"})"}, u"login.error.invalidOtp"_s},
        {Reply{.status = 201, .body = Verified}, u"login.error.invalidOtp"_s},
        {Reply{.status = 200, .body = "<html>gateway</html>"}, u"login.error.invalidOtp"_s},
        {Reply{.status = 200, .body = truncated + "\"x\": 1}"}, u"login.error.invalidOtp"_s},
        {Reply{.status = 302, .headers = {{"Location", "/auth/verify-otp"}}}, u"login.error.invalidOtp"_s},
    };
    // A token from an earlier session, planted to show that a refused reply does not overwrite it.
    PubValue::setSecureValue(u"accessToken"_s, u"old"_s);
    reachCodeStage();
    for (const auto &[reply, text] : cases) {
        server.script("POST", u"/auth/verify-otp"_s, {reply});
        login.setCode(u"1234"_s);
        login.submit();
        ASSERT_TRUE(settled()) << reply.status;
        EXPECT_EQ(lastToast(), I18n::t(text)) << reply.status;
        EXPECT_EQ(login.code(), u"1234"_s) << "the code stays";
        EXPECT_TRUE(login.otpMode());
    }
    EXPECT_EQ(PubValue::getSecureValue(u"accessToken"_s), u"old"_s) << "nothing of a bad reply is stored";
    EXPECT_FALSE(PubValue::getSecureValue(u"VerifyLogin"_s));

    // No network at all.
    PubValue::baseURL = u"http://127.0.0.1:1"_s;
    // The last round's code is still in the form, so this submit passes the local check and fails
    // on the connection itself.
    login.submit();
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastToast(), I18n::t(u"login.error.network"_s));
}

TEST_F(Login, AFailedCodeRequestBringsThePhoneStageBack)
{
    // A 204 counts as a failure though it is a success status. The dead port gives the same server
    // text as a bad status here, whereas the verify step reports it as a network error.
    const std::pair<QString, Reply> cases[] = {
        {server.url(), Reply{.status = 500}},
        {server.url(), Reply{.status = 204}},
        {u"http://127.0.0.1:1"_s, Reply{}},
    };
    for (const auto &[url, reply] : cases) {
        PubValue::baseURL = url;
        server.script("POST", u"/auth/request-otp"_s, {reply});
        login.setMobile(Phone);
        login.submit();
        ASSERT_TRUE(settled()) << reply.status;
        EXPECT_EQ(lastToast(), I18n::t(u"login.error.server"_s));
        EXPECT_FALSE(login.otpMode());
        // phoneFadeFinished() is not called in this test, so the failure alone has to end the
        // fade.
        EXPECT_FALSE(login.phoneFading()) << "the faded items come back at once";
        EXPECT_TRUE(login.mobileEnabled());
        EXPECT_EQ(login.submitAction(), u"getCode"_s);
    }
}

TEST_F(Login, TheCountdownOffersAResendAndAChangeOfNumber)
{
    reachCodeStage();
    login.resend();
    EXPECT_EQ(server.requestsTo(u"/auth/request-otp"_s).size(), 1) << "no resend while counting";
    // The countdown starts at 02:00, so 120 ticks bring it to exactly 00:00; the extra tick
    // afterwards must not take it below zero.
    for (int second = 0; second < 120; ++second)
        login.tick();
    EXPECT_EQ(login.countdown(), u"00:00"_s);
    EXPECT_TRUE(login.resendReady());
    login.tick();
    EXPECT_EQ(login.countdown(), u"00:00"_s);

    login.setCode(u"99"_s);
    server.script("POST", u"/auth/request-otp"_s, {Reply{.status = 500}});
    login.resend();
    // The old code is dropped at once, before the server answers the resend.
    EXPECT_EQ(login.code(), u""_s);
    EXPECT_TRUE(login.busy());
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastToast(), I18n::t(u"login.error.server"_s));
    EXPECT_TRUE(login.otpMode());
    EXPECT_TRUE(login.resendReady()) << "a failed resend leaves it ready";

    server.script("POST", u"/auth/request-otp"_s, {Reply{.status = 200}});
    login.resend();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.busy(); }, 5000));
    EXPECT_EQ(login.countdown(), u"02:00"_s);
    EXPECT_FALSE(login.resendReady());
    // The first request, the failed resend and this one make three; the resend pressed while
    // counting added none.
    EXPECT_EQ(server.requestsTo(u"/auth/request-otp"_s).size(), 3);

    login.changePhone();
    EXPECT_FALSE(login.otpMode());
    EXPECT_TRUE(login.mobileEnabled());
    EXPECT_EQ(login.mobile(), Phone);
    EXPECT_EQ(login.submitAction(), u"getCode"_s);
}

TEST_F(PhoneLogin, AnSmsBeforeTheAnswerIsSubmittedOnceTheCodeStageOpens)
{
    auto &sms = device.phone().sms;
    // The delay holds the answer back long enough for the SMS to come in first.
    server.script("POST", u"/auth/request-otp"_s, {Reply{.status = 200, .delay = std::chrono::milliseconds(200)}});
    server.script("POST", u"/auth/verify-otp"_s, {Reply{.status = 200, .body = Verified}});
    QSignalSpy done(&login, &LoginController::startScreen);
    login.setMobile(Phone);
    login.submit();
    ASSERT_TRUE(sms.isListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000)) << "sent once capture started";
    sms.receive(u"Tavrin code: ۴۸۲۱"_s);
    EXPECT_EQ(login.code(), u"4821"_s);
    // The captured code fills the field but waits, since the code stage has not opened yet.
    EXPECT_TRUE(server.requestsTo(u"/auth/verify-otp"_s).isEmpty());
    // From here the test calls nothing more: the delayed 200 opens the code stage, and the
    // controller submits the held code by itself.
    login.phoneFadeFinished();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(QJsonDocument::fromJson(server.requestsTo(u"/auth/verify-otp"_s).first().body)["code"], "4821");
    EXPECT_FALSE(sms.isListening());
    EXPECT_EQ(server.requestsTo(u"/auth/request-otp"_s).size(), 1);
}

TEST_F(PhoneLogin, ARefusingRetrieverSendsAtOnceAndALateSmsIsIgnored)
{
    auto &sms = device.phone().sms;
    // Capture cannot start, yet reachCodeStage() must still get its answer: the request may not
    // wait for a listener that never comes.
    sms.startAnswer = SimulatedSms::StartAnswer::Refused;
    reachCodeStage();
    EXPECT_EQ(server.requestsTo(u"/auth/request-otp"_s).size(), 1);

    sms.startAnswer = SimulatedSms::StartAnswer::Error;
    // Resend is ignored while counting, so the countdown is run out before each new attempt.
    for (int second = 0; second < 120; ++second)
        login.tick();
    server.script("POST", u"/auth/request-otp"_s, {Reply{.status = 200}});
    login.resend();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestsTo(u"/auth/request-otp"_s).size(), 2) << "an error report sends the request too";

    sms.startAnswer = SimulatedSms::StartAnswer::Started;
    for (int second = 0; second < 120; ++second)
        login.tick();
    login.resend();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(sms.isListening());
    for (int second = 0; second < 120; ++second)
        login.tick();
    EXPECT_FALSE(sms.isListening()) << "capture ends with the countdown";
    // With capture over, a message that still arrives must leave the field empty.
    sms.receive(u"code 1111"_s);
    EXPECT_EQ(login.code(), u""_s);
}

TEST(LoginScreenLifetime, LeavingWhileARequestIsOpenShowsNothingLater)
{
    TestDevice device(u"android-web"_s);
    ScriptedServer server;
    server.script("POST", u"/auth/request-otp"_s, {Reply{.status = 200, .delay = std::chrono::milliseconds(200)}});
    PubValue::baseURL = server.url();
    // Built on the heap, without the fixture, so that the test can destroy the controller while
    // its request is open.
    auto login = std::make_unique<LoginController>();
    int toasts = 0;
    QObject::connect(login.get(), &LoginController::toast, [&] { ++toasts; });
    login->setMobile(Phone);
    login->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    login.reset();
    EXPECT_FALSE(device.phone().sms.isListening()) << "capture ends with the screen";
    // Outlasts the 200 ms delay of the reply, so a late answer would have had time to raise a
    // toast.
    QTest::qWait(400);
    EXPECT_EQ(toasts, 0);
}

TEST_F(Login, ARightCodeOnADeviceThatCannotStoreItSaysSoAndStaysUsable)
{
    reachCodeStage();
    server.script("POST", u"/auth/verify-otp"_s, {Reply{.status = 200, .body = Verified}});
    // Writes are refused only after the code stage is reached, because submitting the phone number
    // stores it too.
    device.refuseStoreWrites();
    login.setCode(u"1234"_s);
    login.submit();
    ASSERT_TRUE(settled());
    // The store's file is a folder here: the device is blamed, not a full disk, and not the code.
    EXPECT_EQ(lastToast(), I18n::t(u"common.saveError.device"_s)) << "not a wrong code";
    EXPECT_EQ(login.code(), u"1234"_s);
    EXPECT_TRUE(login.otpMode());
    // Writing is allowed again before the store is read, and the sign-in mark must still be
    // absent.
    device.allowStoreWrites();
    EXPECT_FALSE(PubValue::getSecureValue(u"VerifyLogin"_s));
}

TEST_F(Login, ASlowEndlessReplyEndsTheWaitWithTheFormsOwnMessage)
{
    // A minute and a half become 90 ms; the drip stays within the bound of silence.
    ServiceRequest::timeDivisor = 1000;
    // The divisor is static and would shorten the timeouts of later tests; the guard resets it
    // even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { ServiceRequest::timeDivisor = 1; });
    // A header line every 5 ms keeps the connection from ever falling silent while the headers
    // never end, so only the limit on the whole request can stop the wait.
    RawServer slow({.head = "HTTP/1.1 200 OK\r\n", .piece = "X-More: 1\r\n", .pause = std::chrono::milliseconds(5)});
    PubValue::baseURL = slow.url();
    login.setMobile(Phone);
    login.submit();
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastToast(), I18n::t(u"login.error.server"_s));
    EXPECT_FALSE(login.otpMode());
    EXPECT_TRUE(login.mobileEnabled());
}
