/*
 * Runs the whole reverification against a scripted local server: asking for a code, entering it,
 * verifying it and storing the new keys. The fixture fills PubValue with old values, points it at
 * the server and records the flow's toasts. A test scripts its replies first, then calls the flow,
 * and waits for a toast or signal, because answers arrive only while the event loop runs. Toasts
 * are thus the usual point of synchronisation, and the recorded list has to be cleared before the
 * same text is awaited again.
 */
#include "verification/ReverificationFlow.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "service/SigningSet.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Owner = ReverificationFlow::Owner;
using Reply = ScriptedServer::Reply;

namespace {

// No field here names the user, so the userId "u-17" expected after a verification has to come out
// of the access token.
const QByteArray Verified = R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0.new",
    "refresh_token": "r2", "expires_in": 3600, "refresh_expires_in": 2592000, "api_key": "key2",
    "api_secret": "secret2"})";

class Reverification : public testing::Test
{
protected:
    explicit Reverification(const QString &platform = {})
        : device(platform)
    {
        // The flow member already exists when this runs, so it has to read the address at the time
        // of a request. A later test relies on that too, by changing the address while the flow is
        // open.
        PubValue::baseURL = server.url();
        PubValue::updateSecureValues({{"accessToken", "old"},
                                      {"refresh_token", "r1"},
                                      {"api_key", "key"},
                                      {"api_secret", "secret"},
                                      {"UserPhone", "09120000001"},
                                      {"VerifyLogin", "True"}});
        // No test sits through real seconds: they expect 02:00 to stand still while they wait for
        // toasts, and move the countdown by calling tick() themselves.
        flow.setTickInterval(0);
        toasts = std::make_unique<QSignalSpy>(&flow, &ReverificationFlow::toast);
    }

    QString lastToast() const { return toasts->isEmpty() ? QString() : toasts->last().first().toString(); }
    // Looks only at the newest toast. If that one already has the text, this returns at once, so a
    // test that expects the same key twice must clear the list in between.
    bool toasted(const QString &key)
    {
        return QTest::qWaitFor([&] { return lastToast() == I18n::t(key); }, 5000);
    }

    // Opens the flow and waits for the code-sent toast.
    void openAndSend()
    {
        // Scripted before start(), which sends the request. A failed ASSERT in this helper leaves
        // only the helper, not the test that called it.
        server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 200}});
        flow.start();
        ASSERT_TRUE(toasted(u"projects.verify.sent"_s));
    }

    // The order of the members matters: the device and the server are built before the flow, and
    // destruction runs backwards, so the spy goes before the flow it watches.
    TestDevice device;
    ScriptedServer server;
    ReverificationFlow flow;
    std::unique_ptr<QSignalSpy> toasts;
};

class PhoneReverification : public Reverification
{
protected:
    PhoneReverification()
        : Reverification(u"android-bazaar"_s)
    {
    }
};

} // namespace

TEST_F(Reverification, AVerifiedCodeStoresTheNewKeysAndClosesTheFlow)
{
    openAndSend();
    flow.start();
    EXPECT_EQ(server.requestsTo(u"/auth/request-otp/"_s).size(), 1) << "a second start opens nothing new";
    EXPECT_EQ(flow.phone(), u"09120000001"_s);
    EXPECT_EQ(flow.timerText(), u"02:00"_s);
    EXPECT_EQ(toasts->last().at(1).toInt(), 2);

    // Three digits are one short, so submitting stays off. The five that follow are folded to
    // ASCII and cut to the first four.
    flow.setCode(u"۱۲۳"_s);
    EXPECT_FALSE(flow.submitEnabled());
    flow.setCode(u"۱۲۳۴5"_s);
    EXPECT_EQ(flow.code(), u"1234"_s);
    EXPECT_TRUE(flow.submitEnabled());

    server.script("POST", u"/auth/verify-otp/"_s, {Reply{.status = 200, .body = Verified}});
    QSignalSpy verified(&flow, &ReverificationFlow::verified);
    QSignalSpy dismissed(&flow, &ReverificationFlow::dismissSheet);
    QSignalSpy abandoned(&flow, &ReverificationFlow::abandoned);
    // The second call comes while the first verification is under way and must add no request; the
    // server's count of one below shows it.
    flow.submit();
    flow.submit();
    ASSERT_TRUE(verified.wait(5000));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_FALSE(flow.isOpen());
    // The sheet's slide-out after a verified code gives nothing up.
    flow.sheetClosing();
    EXPECT_EQ(abandoned.count(), 0);
    const auto sent = server.requestsTo(u"/auth/verify-otp/"_s);
    ASSERT_EQ(sent.size(), 1);
    // The whole object is compared, so an extra field fails as much as a missing one. The code
    // goes out in ASCII although Persian digits were typed.
    EXPECT_EQ(QJsonDocument::fromJson(sent.first().body).object(),
              QJsonObject({{"phoneOrEmail", "09120000001"},
                           {"code", "1234"},
                           {"deviceId", "desktop-windowsId"},
                           {"deviceInfo", "desktop-windowsInfo"},
                           {"reprovision", true}}));
    EXPECT_EQ(PubValue::getSecureValue(u"api_secret"_s), u"secret2"_s);
    EXPECT_EQ(PubValue::getSecureValue(u"userId"_s), u"u-17"_s);
    // The reply brings neither of these two values, so they must read as they did before the keys
    // were replaced.
    EXPECT_EQ(PubValue::getSecureValue(u"UserPhone"_s), u"09120000001"_s);
    EXPECT_EQ(PubValue::getSecureValue(u"VerifyLogin"_s), u"True"_s);
}

TEST_F(Reverification, ARefusedOrBrokenVerificationLetsTheUserTryAgain)
{
    // A refusal by status, a success whose token cannot be read and a success whose body is broken
    // JSON must all end the same way for the user.
    const Reply cases[] = {
        {.status = 400, .body = R"({"error":"invalid_code"})"},
        {.status = 200, .body = R"({"access_token": "not a token", "refresh_token": "r"})"},
        {.status = 200, .body = "{"},
    };
    openAndSend();
    for (const Reply &reply : cases) {
        server.script("POST", u"/auth/verify-otp/"_s, {reply});
        // Every round waits for the same text; without this the toast of the round before would
        // satisfy the wait at once.
        toasts->clear();
        flow.setCode(u"1234"_s);
        flow.submit();
        EXPECT_FALSE(flow.submitEnabled());
        ASSERT_TRUE(toasted(u"projects.verify.invalid"_s)) << reply.body.toStdString();
        EXPECT_TRUE(flow.submitEnabled());
        EXPECT_TRUE(flow.isOpen());
        EXPECT_EQ(flow.code(), u"1234"_s);
    }
    EXPECT_EQ(PubValue::getSecureValue(u"accessToken"_s), u"old"_s);

    // Nothing answers at this address. No reply at all is told with a different text than a
    // refused code, and the code kept from the last round is sent again without retyping.
    PubValue::baseURL = u"http://127.0.0.1:1"_s;
    flow.submit();
    ASSERT_TRUE(toasted(u"projects.serverError"_s));
    EXPECT_TRUE(flow.submitEnabled());
}

// A right code that the device cannot keep is no wrong code: the user is told what refused it and may try again.
TEST_F(Reverification, ARightCodeThatCannotBeStoredIsToldByWhatRefusedIt)
{
    openAndSend();
    server.script("POST", u"/auth/verify-otp/"_s, {Reply{.status = 200, .body = Verified}});
    QSignalSpy verified(&flow, &ReverificationFlow::verified);
    device.refuseStoreWrites();
    flow.setCode(u"1234"_s);
    flow.submit();
    // The store's file is a folder here, which the device reports.
    ASSERT_TRUE(toasted(u"common.saveError.device"_s));
    device.allowStoreWrites();
    EXPECT_TRUE(flow.isOpen());
    EXPECT_TRUE(flow.submitEnabled());
    EXPECT_EQ(flow.code(), u"1234"_s);
    EXPECT_EQ(verified.count(), 0);
    // Not even the running program may see the new token when the write was refused.
    EXPECT_EQ(PubValue::getSecureValue(u"accessToken"_s), u"old"_s);
}

TEST_F(Reverification, AFailedCodeRequestOffersAResendAtOnce)
{
    // The owner selects the family of texts: newProject keys here, projects keys in the tests that
    // leave it alone.
    flow.setOwner(Owner::Editor);
    // The replies are used in order: 503 answers start(), 200 answers resend().
    server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 503}, Reply{.status = 200}});
    flow.start();
    ASSERT_TRUE(toasted(u"newProject.serverError"_s));
    // A failed request carries 1 here, where the toast for a sent code and those for signing
    // faults carry 2.
    EXPECT_EQ(toasts->last().at(1).toInt(), 1);
    EXPECT_TRUE(flow.resendOffered());
    EXPECT_EQ(flow.timerText(), I18n::t(u"newProject.resendOtp"_s));

    // A half-typed code belongs to the old request, so resend() clears it. It also restarts the
    // countdown without waiting for the server's answer.
    flow.setCode(u"12"_s);
    flow.resend();
    EXPECT_EQ(flow.code(), u""_s);
    EXPECT_EQ(flow.timerText(), u"02:00"_s);
    ASSERT_TRUE(toasted(u"newProject.otpSent"_s));
    // Two minutes at one second a tick, from 02:00 to the end. The request count below shows that
    // running out sends nothing by itself.
    for (int second = 0; second < 120; ++second)
        flow.tick();
    EXPECT_TRUE(flow.resendOffered()) << "the countdown's end offers it too";
    EXPECT_EQ(server.requestsTo(u"/auth/request-otp/"_s).size(), 2);
}

TEST_F(Reverification, TheEditorTellsOfASigningFaultAndLeavesTheFlowAsItWas)
{
    // Both clock faults share one text that asks for no code; the other two append the server's
    // own word in brackets.
    const std::pair<QByteArray, QString> cases[] = {
        {"timestamp_out_of_window", I18n::t(u"newProject.deviceTimeError"_s)},
        {"timestamp_invalid", I18n::t(u"newProject.deviceTimeError"_s)},
        {"invalid_signature", I18n::t(u"newProject.authError"_s) + u" (invalid_signature)"_s},
        {"replay_detected", I18n::t(u"newProject.authError"_s) + u" (replay_detected)"_s},
    };
    flow.setOwner(Owner::Editor);
    server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 200}});
    flow.start();
    ASSERT_TRUE(toasted(u"newProject.otpSent"_s));
    for (const auto &[code, text] : cases) {
        // The flow is still open from the round before, and start() on an open flow does nothing,
        // so it has to be closed first.
        flow.sheetClosing();
        server.script("POST", u"/auth/verify-otp/"_s, {Reply{.status = 400, .body = R"({"error":")" + code + "\"}"}});
        server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 200}});
        // The toast of this cycle's code, not one left from the cycle before.
        toasts->clear();
        flow.start();
        ASSERT_TRUE(toasted(u"newProject.otpSent"_s));
        toasts->clear();
        flow.setCode(u"1234"_s);
        flow.submit();
        // Waits for any toast, not for the expected one, so a wrong text shows up in the
        // comparison below instead of as a timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts->isEmpty(); }, 5000)) << code.toStdString();
        EXPECT_EQ(lastToast(), text);
        EXPECT_EQ(toasts->last().at(1).toInt(), 2);
        // Lets events run a little longer, so that a late return of the submit button would be
        // noticed.
        QTest::qWait(20);
        EXPECT_FALSE(flow.submitEnabled()) << "the verification stays sent";
        EXPECT_TRUE(flow.isOpen());
    }
}

TEST_F(Reverification, ClosingDropsWhatIsStillOnItsWay)
{
    server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 200, .delay = std::chrono::milliseconds(300)}});
    flow.start();
    // The request must have arrived before the sheet closes, otherwise there would be nothing on
    // its way to drop. The reply's 300 ms leave time for that, and the 500 ms wait below outlasts
    // them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    flow.sheetClosing();
    EXPECT_FALSE(flow.isOpen());
    QTest::qWait(500);
    EXPECT_TRUE(toasts->isEmpty());
    flow.submit();
    QTest::qWait(50);
    EXPECT_TRUE(server.requestsTo(u"/auth/verify-otp/"_s).isEmpty());
}

TEST_F(PhoneReverification, AnSmsBeforeTheAnswerWaitsForItAndIsSubmitted)
{
    auto &sms = device.phone().sms;
    server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 200, .delay = std::chrono::milliseconds(300)}});
    server.script("POST", u"/auth/verify-otp/"_s, {Reply{.status = 200, .body = Verified}});
    QSignalSpy verified(&flow, &ReverificationFlow::verified);
    flow.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    sms.receive(u"کد ورود: ۷۳۱۰"_s);
    EXPECT_EQ(flow.code(), u""_s) << "held until the code request is answered";
    ASSERT_TRUE(verified.wait(5000));
    // The test never calls setCode or submit: the flow took ۷۳۱۰ from the held message, folded it
    // to ASCII and sent it once the first request was answered.
    EXPECT_EQ(QJsonDocument::fromJson(server.requestsTo(u"/auth/verify-otp/"_s).first().body)["code"], "7310");
    EXPECT_FALSE(sms.isListening());
}

TEST_F(Reverification, ClosingTheSheetBeforeACodeGivesTheWorkUp)
{
    openAndSend();
    QSignalSpy abandoned(&flow, &ReverificationFlow::abandoned);
    flow.sheetClosing();
    EXPECT_EQ(abandoned.count(), 1);
    EXPECT_FALSE(flow.isOpen());
    // The flow is closed by now, so a repeated closing must not report a second loss.
    flow.sheetClosing();
    EXPECT_EQ(abandoned.count(), 1);
}

// The sheet raises the keyboard by itself only on an iPhone: Android reads the code from the SMS, desktops wait for
// the user.
TEST(ReverificationFocus, OnlyAnIPhoneFocusesTheCodeByItself)
{
    const struct
    {
        QString platform;
        bool focuses;
    } cases[] = {{u"desktop"_s, false}, {u"android-web"_s, false}, {u"ios"_s, true}};
    for (const auto &[platform, focuses] : cases) {
        SCOPED_TRACE(platform.toStdString());
        TestDevice device(platform);
        ScriptedServer server;
        PubValue::baseURL = server.url();
        server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 200}});
        ReverificationFlow flow;
        QSignalSpy focus(&flow, &ReverificationFlow::focusCode);
        flow.start();
        flow.sheetOpened();
        // Checked without waiting, so the focus has to be asked for by the time sheetOpened()
        // returns, whether or not the server has answered.
        EXPECT_EQ(!focus.isEmpty(), focuses);
    }
}

TEST_F(Reverification, TheCodeRequestsCarryTheOwnersSigningSet)
{
    SigningSet owner;
    // The set is built for quite another request. Its headers must nevertheless appear unchanged
    // on both code requests, which shows that they are taken over and not built anew.
    owner.build("POST", u"/api/v2/calc"_s, "{}");
    flow.setSigningSet(&owner);
    // The editor's flow takes the set along when its client changes with the owner.
    flow.setOwner(Owner::Editor);
    server.script("POST", u"/auth/request-otp/"_s, {Reply{.status = 200}});
    server.script("POST", u"/auth/verify-otp/"_s, {Reply{.status = 400}});
    flow.start();
    ASSERT_TRUE(toasted(u"newProject.otpSent"_s));
    flow.setCode(u"1234"_s);
    flow.submit();
    ASSERT_TRUE(toasted(u"newProject.invalidOtp"_s));

    const auto code = server.requestsTo(u"/auth/request-otp/"_s).first();
    const auto verification = server.requestsTo(u"/auth/verify-otp/"_s).first();
    // The content type belongs to each request itself and is left out of the comparison; the line
    // after the loop checks it on its own.
    for (const auto &[name, value] : owner.headers()) {
        if (name == "Content-Type")
            continue;
        EXPECT_EQ(code.header(name), value) << name.constData();
        EXPECT_EQ(verification.header(name), value) << name.constData();
    }
    EXPECT_EQ(code.header("Content-Type"), "application/json; charset=utf-8");
}
