/*
 * Plays signing in from the phone number through the code to the home screen, and checks the
 * screen, the toast and the saved login values. No login is stored beforehand, so the splash leads
 * to the form. The other side is a service inside the process, a scripted server or an address
 * that does not answer; its URL goes into PubValue::baseURL after the splash and before the code
 * is asked for. The last tests use a simulated Android phone for the SMS and the soft keyboard.
 */
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/InProcessService.h"
#include "support/Journey.h"
#include "support/ScriptedServer.h"
#include "support/Testing.h"

using namespace Qt::StringLiterals;

namespace {

const QString Phone = u"09120000001"_s;

// Gives an empty string while there is no toast, so the polling conditions can compare it at any
// moment without a null check.
QString toastText(Journey &journey)
{
    const QQuickItem *toast = journey.find(u"toast"_s);
    return toast ? toast->property("text").toString() : QString();
}

// From the splash to the code stage, on a service at that address.
bool reachCodeStage(Journey &journey, const QString &url)
{
    // Failures are returned as false because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value; callers assert on the result.
    journey.start();
    if (!journey.passSplash())
        return false;
    PubValue::baseURL = url;
    journey.click(journey.item(u"_mobileInput"_s));
    journey.type(Phone);
    journey.click(journey.item(u"getCode"_s));
    // The digit boxes appear after the request for a code has been answered, which is why this
    // lookup is given up to five seconds.
    return journey.item(u"loginOtpDigit0"_s, 5000) != nullptr;
}

} // namespace

TEST(SignInJourney, TheCodeFromTheServiceSignsInAndOpensHome)
{
    InProcessService service;
    Journey journey;
    journey.start();
    ASSERT_TRUE(journey.passSplash());
    PubValue::baseURL = service.url;
    journey.item(u"loginIllustration"_s);
    journey.screenshot(u"sign-in-phone"_s);

    journey.click(journey.item(u"_mobileInput"_s));
    // Four digits are too few and must be refused with a message. The text stays in the field, so
    // End followed by the other seven digits completes it to the full number, and Return submits
    // it as the button would.
    journey.type(u"0912"_s);
    journey.click(journey.item(u"getCode"_s));
    EXPECT_TRUE(journey.waitFor([&] { return toastText(journey) == I18n::t(u"login.error.mobileInvalid"_s); }));
    journey.click(journey.item(u"_mobileInput"_s));
    journey.key(Qt::Key_End);
    journey.type(u"0000001"_s);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.item(u"loginOtpDigit0"_s, 5000));
    // The code is made by the service while it handles the request, so the test waits for it
    // before reading it.
    ASSERT_TRUE(journey.waitFor([&] { return !service.code().isEmpty(); }));
    EXPECT_EQ(PubValue::getSecureValue(u"UserPhone"_s), Phone);

    // The boxes stand from left to right in the right-to-left layout, and typing moves along them.
    const QQuickItem *first = journey.item(u"loginOtpDigit0"_s);
    const QQuickItem *last = journey.item(u"loginOtpDigit3"_s);
    EXPECT_LT(first->mapToScene({0, 0}).x(), last->mapToScene({0, 0}).x());
    // The code stage fades in; typing waits until its input is fully opaque.
    EXPECT_TRUE(journey.waitFor([&] { return journey.find(u"_codeInput"_s)->opacity() == 1; }));
    // Three of the four digits are typed before the window changes size and the last one after it,
    // so signing in also proves that the typed digits survive the new layout.
    journey.type(service.code().left(3));
    journey.screenshot(u"sign-in-code"_s);
    journey.resize({360, 640});
    journey.wait(100);
    journey.screenshot(u"sign-in-code-360"_s);
    journey.resize({1280, 800});
    journey.wait(100);
    journey.screenshot(u"sign-in-code-1280"_s);
    journey.type(service.code().right(1));
    journey.click(journey.item(u"verifyCode"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }, 5000));
    EXPECT_EQ(PubValue::getSecureValue(u"VerifyLogin"_s), u"True"_s);
    EXPECT_TRUE(PubValue::getSecureValue(u"accessToken"_s).has_value());
}

TEST(SignInJourney, AWrongCodeIsRefusedAndCanBeCorrected)
{
    InProcessService service;
    Journey journey;
    ASSERT_TRUE(reachCodeStage(journey, service.url));
    ASSERT_TRUE(journey.waitFor([&] { return !service.code().isEmpty(); }));
    // The service may have drawn 0000 itself, in which case 1111 is the wrong code.
    const QString wrong = service.code() == u"0000" ? u"1111"_s : u"0000"_s;
    journey.type(wrong);
    journey.click(journey.item(u"verifyCode"_s));
    ASSERT_TRUE(journey.waitFor([&] { return toastText(journey) == I18n::t(u"login.error.invalidOtp"_s); }, 5000));
    journey.screenshot(u"sign-in-wrong-code"_s);
    EXPECT_EQ(journey.shell().screen(), u"login"_s);

    // Backspace from the last box empties them one by one; then the right code goes in.
    journey.click(journey.item(u"loginOtpDigit3"_s));
    // Eight presses are twice the number of boxes, enough even if each box takes one to empty and
    // another to step back.
    for (int i = 0; i < 8; ++i)
        journey.key(Qt::Key_Backspace);
    journey.type(service.code());
    journey.click(journey.item(u"verifyCode"_s));
    EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }, 5000));
}

TEST(SignInJourney, NoServiceOrAGarbledReplyShowsItsMessage)
{
    {
        // The inner scope ends the first journey before the second one starts.
        Journey journey;
        journey.start();
        ASSERT_TRUE(journey.passSplash());
        PubValue::baseURL = u"http://127.0.0.1:1"_s;
        journey.click(journey.item(u"_mobileInput"_s));
        journey.type(Phone);
        journey.click(journey.item(u"getCode"_s));
        EXPECT_TRUE(journey.waitFor([&] { return toastText(journey) == I18n::t(u"login.error.server"_s); }, 5000));
        EXPECT_TRUE(journey.item(u"_mobileInput"_s)) << "the phone stage comes back";
    }
    ScriptedServer server;
    server.script("POST", u"/auth/request-otp"_s, {ScriptedServer::Reply{.status = 200}});
    // The reply has a success status but its JSON breaks off in the middle. It must be treated
    // like a wrong code: same message, form usable again, and no login saved.
    server.script("POST", u"/auth/verify-otp"_s, {ScriptedServer::Reply{.status = 200, .body = "{\"access_tok"}});
    Journey journey;
    ASSERT_TRUE(reachCodeStage(journey, server.url()));
    journey.type(u"1234"_s);
    journey.click(journey.item(u"verifyCode"_s));
    EXPECT_TRUE(journey.waitFor([&] { return toastText(journey) == I18n::t(u"login.error.invalidOtp"_s); }, 5000));
    EXPECT_TRUE(journey.item(u"verifyCode"_s)->isEnabled()) << "the form works again";
    EXPECT_FALSE(PubValue::getSecureValue(u"VerifyLogin"_s).has_value());
}

TEST(SignInJourney, OnAnAndroidPhoneTheSmsSignsInWithoutATap)
{
    InProcessService service;
    Journey journey(u"android-web"_s);
    ASSERT_TRUE(reachCodeStage(journey, service.url));
    ASSERT_TRUE(journey.waitFor([&] { return !service.code().isEmpty(); }));
    auto &sms = journey.device().phone().sms;
    // Listening has to be on before the message arrives, and the code has to be picked out of the
    // surrounding text. No verify button is pressed in this test.
    ASSERT_TRUE(sms.isListening());
    sms.receive(u"Tavrin: your code is %1. Do not share it."_s.arg(service.code()));
    EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }, 5000));
    EXPECT_FALSE(sms.isListening());
}

TEST(SignInJourney, TheFormRisesAboveTheSoftKeyboard)
{
    Journey journey(u"android-web"_s);
    journey.start();
    ASSERT_TRUE(journey.passSplash());
    const QQuickItem *submit = journey.item(u"getCode"_s);
    const double height = journey.window()->height();
    // Measured before the keyboard appears, as the form has to return to exactly this place at the
    // end.
    const double restingBottom = submit->mapToScene({0, submit->height()}).y();
    journey.device().phone().setKeyboardRect(QRectF(0, height - 220, journey.window()->width(), 220));
    // The layout scale is the window width over 402, kept between 0.78 and 1.15. At a width of 402
    // it is 1, so the button's bottom edge must stand 16 points above the keyboard, at height -
    // 236.
    const double s = std::clamp(journey.window()->width() / 402.0, 0.78, 1.15);
    EXPECT_TRUE(journey.waitFor([&] {
        return std::abs(submit->mapToScene({0, submit->height()}).y() - (height - 220 - 16 * s)) < 1;
    })) << restingBottom;
    journey.screenshot(u"sign-in-keyboard"_s);
    EXPECT_TRUE(journey.find(u"loginLogo"_s)) << "the picture shrinks first";

    // A taller keyboard leaves no room for the picture, then none for the brand row.
    journey.device().phone().setKeyboardRect(QRectF(0, height - 440, journey.window()->width(), 440));
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"loginIllustration"_s); }));
    EXPECT_FALSE(journey.find(u"loginLogo"_s));
    EXPECT_TRUE(journey.find(u"loginPhoneHeading"_s));
    journey.device().phone().setKeyboardRect({});
    EXPECT_TRUE(journey.waitFor([&] { return submit->mapToScene({0, submit->height()}).y() == restingBottom; }));
}
