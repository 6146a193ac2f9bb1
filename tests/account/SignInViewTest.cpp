/*
 * Loads the sign-in QML into a window and drives it as a user would, with clicks, typed keys and
 * drags, on desktop and simulated phone platforms. Items are found by object name and read through
 * their properties, while the C++ objects behind them, LoginController and ReverificationFlow, are
 * taken from the root item to start requests and compare state. Two small inline scenes host the
 * code boxes and the verification sheet; other tests load the whole LoginScreen or a ProfileSheet.
 * Local servers answer the requests, so baseURL must be set before a request starts. Animations
 * run in real time, which is why many checks wait for a condition or a fixed span first.
 */
#include "account/LoginController.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "verification/ReverificationFlow.h"

#include "support/QmlFixture.h"
#include "support/ScriptedServer.h"
#include "support/Testing.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <cmath>
#include <functional>

// A statically linked QML module is registered only if the executable refers to its plugin;
// without these lines the imports in the scenes below could fail to resolve.
Q_IMPORT_QML_PLUGIN(Tavrin_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_VerificationPlugin)

using namespace Qt::StringLiterals;

namespace {

// The root counts the control's change signals, so a test can check that edits were reported and
// not just shown.
constexpr auto Boxes = R"(import Tavrin.Verification
Item {
    property int changes: 0
    OtpCodeInput { objectName: "code"; x: 60; y: 100; width: 222; height: 50; onChange: parent.changes++ }
})";

// The alias makes the flow readable from C++ through the root's properties. A tick interval of 0
// keeps its countdown from running on its own during the waits.
constexpr auto Sheet = R"(import Tavrin.Verification
Item {
    property alias flow: flow
    ReverificationFlow { id: flow; tickInterval: 0 }
    VerificationSheet { flow: flow }
})";

} // namespace

TEST(OtpCodeInput, BoxesRunLeftToRightAndTypingWalksThem)
{
    QmlFixture fixture;
    fixture.load(Boxes, {360, 640});
    QQuickItem *control = fixture.item(u"code"_s);
    ASSERT_TRUE(control);
    // Compares neighbours by x, so a right-to-left layout that mirrored the row would fail here.
    for (int box = 0; box < 3; ++box)
        EXPECT_LT(fixture.item(u"loginOtpDigit%1"_s.arg(box))->x(),
                  fixture.item(u"loginOtpDigit%1"_s.arg(box + 1))->x());

    fixture.click(fixture.item(u"loginOtpDigit0"_s));
    fixture.type(u"12"_s);
    EXPECT_EQ(control->property("text").toString(), u"12"_s);
    // Two digits fill boxes 0 and 1, which leaves box 2 active and empty for the backspace that
    // follows.
    EXPECT_EQ(control->property("activeIndex").toInt(), 2);
    fixture.screenshot(u"otp-boxes"_s);

    // A backspace in the empty box empties the one before and moves there; a letter is dropped.
    fixture.key(Qt::Key_Backspace);
    EXPECT_EQ(control->property("text").toString(), u"1"_s);
    EXPECT_EQ(control->property("activeIndex").toInt(), 1);
    fixture.type(u"x"_s);
    EXPECT_EQ(control->property("text").toString(), u"1"_s);

    // A function declared in QML without types takes its arguments as QVariant, hence the wrapped
    // string. Five digits go in and the fifth is cut off, so the last box shows 6.
    QMetaObject::invokeMethod(control, "setText", Q_ARG(QVariant, u"98765"_s));
    EXPECT_EQ(control->property("text").toString(), u"9876"_s);
    EXPECT_EQ(fixture.item(u"loginOtpDigit3"_s)->property("value").toString(), u"6"_s);
    // Two typed digits, the backspace and setText make four changes. The bound is a minimum, so a
    // setText that reports more than one change also passes.
    EXPECT_GE(fixture.root()->property("changes").toInt(), 4);
}

TEST(OtpCodeInput, OnAPhoneOneHiddenInputTakesTheTyping)
{
    QmlFixture fixture(u"android-myket"_s);
    fixture.load(Boxes, {360, 640});
    QQuickItem *control = fixture.item(u"code"_s);
    ASSERT_TRUE(control);
    fixture.click(fixture.item(u"loginOtpDigit1"_s));
    const QQuickItem *editor = fixture.item(u"loginOtpNativeInput"_s);
    ASSERT_TRUE(editor);
    // The tap lands on a box, but the focus goes to the hidden input; the box only becomes the
    // active index.
    EXPECT_TRUE(editor->hasActiveFocus());
    EXPECT_EQ(control->property("activeIndex").toInt(), 1);
    fixture.type(u"345"_s);
    EXPECT_EQ(control->property("text").toString(), u"345"_s);
    // Text and active index have to move together: 345 with index 3, then 34 with 2, then 3 with
    // 1.
    EXPECT_EQ(control->property("activeIndex").toInt(), 3);
    // Each backspace takes the selected digit and steps back to the box before, whose digit it selects.
    fixture.key(Qt::Key_Backspace);
    EXPECT_EQ(control->property("text").toString(), u"34"_s);
    EXPECT_EQ(control->property("activeIndex").toInt(), 2);
    fixture.key(Qt::Key_Backspace);
    EXPECT_EQ(control->property("text").toString(), u"3"_s);
    EXPECT_EQ(control->property("activeIndex").toInt(), 1);
    fixture.screenshot(u"otp-boxes-phone"_s);

    // Tapping another box keeps the one input focused, so the keyboard stays up.
    fixture.click(fixture.item(u"loginOtpDigit0"_s));
    EXPECT_TRUE(editor->hasActiveFocus());
    fixture.type(u"9"_s);
    // Reads the box's own digit rather than the joined text, which proves where the 9 went.
    EXPECT_EQ(fixture.item(u"loginOtpDigit0"_s)->property("digit").toString(), u"9"_s);
}

namespace {

// The flow and its sheet on a phone-sized window, the service answering every code request.
struct VerificationOnAPhone : testing::Test
{
    // Runs in SetUp rather than a constructor because ASSERT returns from its function, which a
    // constructor does not allow. A fatal failure here also skips the test body.
    void SetUp() override
    {
        // The verification flow posts to a path with a trailing slash; the sign-in form uses the
        // same path without one, and the two are scripted separately.
        server.script("POST", u"/auth/request-otp/"_s, {ScriptedServer::Reply{.status = 200}});
        PubValue::baseURL = server.url();
        // The flow has no field for a number: the sheet shows the stored one, so it is set before
        // the scene loads.
        PubValue::setSecureValue(u"UserPhone"_s, u"09120000001"_s);
        fixture.load(Sheet, {360, 640});
        flow = fixture.root()->property("flow").value<ReverificationFlow *>();
        sheet = fixture.root()->findChild<QObject *>(u"verificationSheet"_s);
        ASSERT_TRUE(flow && sheet);
    }

    // Declared before the fixture and so destroyed after it: the scene is gone before the server
    // it talks to.
    ScriptedServer server;
    QmlFixture fixture{u"android-web"_s};
    // Both pointers refer to objects of the loaded scene and are valid only as long as the fixture
    // keeps it.
    ReverificationFlow *flow = nullptr;
    QObject *sheet = nullptr;
};

} // namespace

TEST_F(VerificationOnAPhone, ShowsThePhoneTakesDigitsAndClosesTheFlowOnTheDim)
{
    flow->start();
    ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_TRUE(fixture.item(u"verificationPhone"_s)->property("text").toString().contains(u"09120000001"));
    // Without a code there is nothing to submit; the button becomes enabled once four digits are
    // in.
    EXPECT_FALSE(fixture.item(u"verificationSubmit"_s)->isEnabled());

    fixture.click(fixture.item(u"verificationCode"_s));
    // Five Persian digits are typed: the flow keeps the first four as ASCII, and the field shows
    // the same text as the flow holds.
    fixture.type(u"۱۲۳۴۵"_s);
    EXPECT_EQ(flow->code(), u"1234"_s);
    EXPECT_EQ(fixture.item(u"verificationCode"_s)->property("text").toString(), u"1234"_s);
    EXPECT_TRUE(fixture.item(u"verificationSubmit"_s)->isEnabled());
    ASSERT_TRUE(fixture.waitFor([&] { return server.answered() == 1; }));
    fixture.wait(600);
    fixture.screenshot(u"verification-sheet"_s);

    // The sheet rests on the bottom edge of the 640-high window, so a point 40 from the top lies
    // on the dim above it.
    fixture.clickAt({180, 40});
    // The flow ends with the click itself, while the sheet stays visible until it has slid out, so
    // only the sheet needs a wait.
    EXPECT_FALSE(flow->isOpen());
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
}

TEST_F(VerificationOnAPhone, ARefusalDuringTheSlideOutBringsTheSheetBackAndTheFlowCanEnd)
{
    // A second refused refresh while the sheet slides out opens the flow again: the sheet must come back, or the
    // flow would wait for a code with nothing on show and every later refusal would open nothing.
    QSignalSpy abandoned(flow, &ReverificationFlow::abandoned);
    flow->start();
    ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));

    fixture.clickAt({180, 40});
    EXPECT_EQ(abandoned.count(), 1);
    // Long enough for the slide-out to be under way and short enough that it has not ended; the
    // next line stops the test if that timing was missed.
    fixture.wait(100);
    ASSERT_TRUE(sheet->property("closing").toBool());
    flow->start();
    EXPECT_TRUE(flow->isOpen());
    EXPECT_FALSE(sheet->property("closing").toBool());
    // Outlasts the slide-out that was interrupted, so a leftover end of it that hid the sheet
    // would show up in the checks below.
    fixture.wait(700);
    EXPECT_TRUE(sheet->property("visible").toBool());
    // At rest the sheet's lower edge meets the window's: y is 640 less its own height, to within
    // half a pixel.
    EXPECT_NEAR(sheet->property("y").toDouble(), 640 - sheet->property("height").toDouble(), 0.5);
    QQuickItem *code = fixture.item(u"verificationCode"_s);
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->isEnabled());

    // Closing it once more ends the flow, and the next refusal opens the sheet again.
    fixture.clickAt({180, 40});
    EXPECT_FALSE(flow->isOpen());
    // One abandonment for each closing by the dim: the restart in between adds none of its own.
    EXPECT_EQ(abandoned.count(), 2);
    ASSERT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    flow->start();
    EXPECT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
}

// "Opened" comes once, when the slide-in runs to its end. A reposition during the slide-in takes the slide-in's
// place: the keyboard opening for the code field tapped as the sheet rises, the keyboard closing, or a new size of
// the window. The sheet then goes on to its new rest at the reposition's glide, its dim whole, and the flow is never
// told that it opened.
TEST_F(VerificationOnAPhone, ARepositionDuringTheSlideInTakesItsPlaceAndTellsNoOpening)
{
    SimulatedPlatform &phone = fixture.device().phone();
    // One disturbance of the slide-in. "before" prepares the phone while the sheet is still
    // closed, "during" strikes while it rises, "bottom" is where the lower edge must come to rest,
    // and "opened" is how often shown() must fire.
    struct Case
    {
        const char *name;
        std::function<void()> before, during;
        double bottom;
        int opened;
    };
    // The keyboard covers at most 45 percent of the window: 0.45 * 640 is 288, so its top lies at
    // 352 or lower on the screen.
    const double keyboardTop = 640 - std::min(phone.keyboardHeight, 0.45 * 640);
    const std::vector<Case> cases{
        {"nothing", [] {}, [] {}, 640, 1},
        {"the keyboard opens for the tapped code", [&] { phone.setKeyboardFollowsFocus(true); },
         [&] { fixture.click(fixture.item(u"verificationCode"_s)); }, keyboardTop, 0},
        {"the keyboard closes", [&] { phone.setKeyboardRect(QRectF(0, keyboardTop, 360, 640 - keyboardTop)); },
         [&] { phone.setKeyboardRect({}); }, 640, 0},
        {"the window shrinks", [] {}, [&] { fixture.view().resize(360, 560); }, 560, 0},
    };
    // The sheet is held as a plain QObject and its signal comes from QML, so it is connected by
    // name rather than by member pointer.
    QSignalSpy shown(sheet, SIGNAL(shown()));
    QObject *glide = sheet->findChild<QObject *>(u"sheetGlide"_s);
    ASSERT_TRUE(glide);
    // Measures the lower edge instead of y, so the expected value does not depend on how tall the
    // sheet is.
    const auto bottom = [&] { return sheet->property("y").toDouble() + sheet->property("height").toDouble(); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // One spy serves the whole loop; without clearing it, the first round's signal would be
        // counted in the later ones.
        shown.clear();
        flow->start();
        fixture.wait(100);
        // Makes sure that the disturbance really comes during the slide-in: already visible, not
        // yet open.
        ASSERT_TRUE(sheet->property("visible").toBool() && !sheet->property("opened").toBool());
        c.during();
        EXPECT_TRUE(fixture.waitFor([&] { return std::abs(bottom() - c.bottom) < 0.5; })) << bottom();
        // Past the end that the slide-in would have had.
        fixture.wait(600);
        EXPECT_EQ(shown.count(), c.opened);
        // The property and the signal part ways here. The sheet counts as opened in each case, but
        // shown() fires only when the slide-in was left to finish.
        EXPECT_TRUE(sheet->property("opened").toBool());
        EXPECT_NEAR(bottom(), c.bottom, 0.5);
        EXPECT_EQ(fixture.item(u"verificationOverlay"_s)->opacity(), 1.0);
        // A replaced slide-in must have moved at the glide's 250 ms. The undisturbed round is left
        // out, since no reposition took place in it.
        if (c.opened == 0) {
            EXPECT_EQ(glide->property("duration").toInt(), 250);
        }

        // The scene is shared by the cases, so a round ends by closing the sheet and undoing the
        // keyboard and window changes. The sheet is hidden first, otherwise these resets would
        // themselves reposition it.
        QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
        ASSERT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
        phone.setKeyboardFollowsFocus(false);
        phone.setKeyboardRect({});
        fixture.view().resize(360, 640);
        // The root follows the window's size with some delay; starting the next round too early
        // would measure against the old height of 560.
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.root()->height() == 640; }));
    }
}

TEST(PhoneLoginForm, AFailedCodeRequestShowsThePhoneStageWholeAgain)
{
    ScriptedServer server;
    // Two ways to fail, a 500 from a live server and a refused connection, because both must bring
    // back the same picture.
    for (const QString &url : {server.url(), u"http://127.0.0.1:1"_s}) {
        QmlFixture fixture;
        server.script("POST", u"/auth/request-otp"_s, {ScriptedServer::Reply{.status = 500}});
        PubValue::baseURL = url;
        fixture.load("import Tavrin.Account\nLoginScreen {}", {402, 800});
        auto *login = fixture.root()->property("controller").value<LoginController *>();
        ASSERT_TRUE(login);
        login->setMobile(u"09120000001"_s);
        login->submit();
        ASSERT_TRUE(fixture.waitFor([&] { return !login->busy(); })) << url;
        // The controller being idle does not settle the view: a fade still running after the
        // failure would only show up in the opacities some time later.
        fixture.wait(700);
        for (const auto &name : {u"loginPhoneHeading"_s, u"loginPhoneInstruction"_s, u"_mobileInput"_s})
            EXPECT_EQ(fixture.item(name)->opacity(), 1.0) << name << " " << url;
    }
}

// A new code empties the boxes, and the next digits fill them from the first, wherever the caret or a selection stood
// when it was asked for: by typing on, by a selection with the mouse, Shift and an arrow, or Ctrl+A.
TEST(PhoneLoginForm, ANewCodeIsTypedFromTheFirstBox)
{
    ScriptedServer server;
    server.script("POST", u"/auth/request-otp"_s, {ScriptedServer::Reply{.status = 200}});
    PubValue::baseURL = server.url();
    // "before" runs after 123 has been typed and puts the caret or selection in the state under
    // test. An empty platform stands for the desktop with its four separate cells.
    const struct
    {
        const char *name;
        std::function<void(QmlFixture &)> before;
        const char *platform = "";
    } cases[] = {
        {"the caret after three digits", [](QmlFixture &) {}},
        {"a phone's one input after three digits", [](QmlFixture &) {}, "android-web"},
        {"a digit dragged over",
         [](QmlFixture &fixture) {
             const QQuickItem *cell = fixture.item(u"loginOtpDigit1"_s);
             // Drags along the middle of the cell from 2 inside its left edge to 2 inside its
             // right, which selects the digit with the mouse.
             fixture.drag(cell->mapToScene({2, cell->height() / 2}),
                          cell->mapToScene({cell->width() - 2, cell->height() / 2}));
         }},
        {"Shift and an arrow",
         [](QmlFixture &fixture) {
             fixture.click(fixture.item(u"loginOtpDigit2"_s));
             // End puts the caret behind the digit, so Shift with the left arrow selects it.
             fixture.key(Qt::Key_End);
             fixture.key(Qt::Key_Left, Qt::ShiftModifier);
         }},
        {"Ctrl+A",
         [](QmlFixture &fixture) {
             fixture.click(fixture.item(u"loginOtpDigit1"_s));
             fixture.key(Qt::Key_A, Qt::ControlModifier);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QmlFixture fixture(QString::fromLatin1(c.platform));
        fixture.load("import Tavrin.Account\nLoginScreen {}", {402, 800});
        auto *login = fixture.root()->property("controller").value<LoginController *>();
        ASSERT_TRUE(login);
        login->setMobile(u"09120000001"_s);
        login->submit();
        // Idle is not enough, because the boxes fade in after the answer: they must exist and be
        // fully opaque before the click. find() is used since its result may still be null while
        // waiting.
        ASSERT_TRUE(fixture.waitFor([&] {
            const QQuickItem *boxes = fixture.find(u"_codeInput"_s);
            return !login->busy() && boxes && boxes->opacity() == 1;
        }));
        fixture.click(fixture.item(u"loginOtpDigit0"_s));
        fixture.type(u"123"_s);
        c.before(fixture);
        // This test does not set the controller's tick interval, so a timer may tick as well. That
        // does no harm: ticks after zero leave the countdown at 00:00, and only readiness is
        // checked.
        for (int second = 0; second < 120; ++second)
            login->tick();
        ASSERT_TRUE(login->resendReady());
        fixture.click(fixture.item(u"loginResend"_s));
        ASSERT_TRUE(fixture.waitFor([&] { return !login->busy(); }));
        EXPECT_EQ(login->code(), u""_s);
        // No box is clicked first. The typing has to land in the first box by itself, although the
        // last click was on the resend button.
        fixture.type(u"5678"_s);
        EXPECT_EQ(login->code(), u"5678"_s);
        fixture.screenshot(u"login-new-code"_s);
    }
}

TEST(ProfileSheet, AFailedListShowsItsErrorAndRetryAtTheEndOfTheBlock)
{
    ScriptedServer server;
    PubValue::baseURL = server.url();
    // The first list request fails, which is what brings up the error and its retry button.
    server.script("GET", "/api/v1/provinces?idCountry=1", {ScriptedServer::Reply{500, "{}"}});
    QmlFixture fixture;
    fixture.load(R"(import Tavrin.Account
Item {
    ProfileController { id: profile }
    ProfileSheet { id: sheet; controller: profile }
    Timer { running: true; interval: 50; onTriggered: { profile.begin(); sheet.show(); } }
})",
                 {360, 640});
    // The timer in the scene starts the profile and then opens the sheet after 50 ms, so the
    // button does not exist at first and is polled for.
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"profileLocationRetry"_s); }, 5000));
    QQuickItem *retry = fixture.find(u"profileLocationRetry"_s);
    const QQuickItem *province = fixture.item(u"profileProvince"_s);
    // Without a list there is nothing to pick from, so the province picker stays disabled until
    // the retry succeeds.
    EXPECT_FALSE(province->isEnabled());
    // The button sits at the left edge of its row in right to left, 128 below the province picker.
    const QPointF at = retry->mapToItem(province, QPointF(0, 0));
    EXPECT_EQ(at, QPointF(0, 128));
    EXPECT_EQ(retry->size(), QSizeF(70, 28));
    fixture.wait(700);
    fixture.screenshot(u"profile-location-error"_s);

    // The same address now answers with one province, and it has to be scripted before the click
    // that asks again.
    server.script("GET", "/api/v1/provinces?idCountry=1",
                  {ScriptedServer::Reply{200, R"([{"id": 1, "name": "تهران"}])"}});
    fixture.click(retry);
    // The pointer to the button is still read here, so after a successful retry the button must be
    // hidden, not destroyed.
    EXPECT_TRUE(fixture.waitFor([&] { return province->isEnabled() && !retry->isVisible(); }, 5000));
}

TEST(SignInInputs, EveryPhoneAndCodeFieldAsksForTheNumberKeyboardWithGo)
{
    const std::pair<QString, QString> numberGo{u"number"_s, u"go"_s};
    for (const QString &platform : {u"android-myket"_s, u"ios"_s}) {
        SCOPED_TRACE(platform.toStdString());
        // Asks the simulated phone which keyboard it shows, so the result reflects the field that
        // has the focus rather than a property of the QML item.
        const auto shown = [](QmlFixture &fixture) {
            const SimulatedPlatform::Keyboard keyboard = fixture.device().phone().keyboard();
            return std::pair(keyboard.type, keyboard.returnKey);
        };
        {
            // The blocks give each field a window of its own, which is torn down before the next
            // one opens; no earlier focus can supply the keyboard that is checked.
            QmlFixture fixture(platform);
            fixture.load("import Tavrin.Account\nLoginScreen {}", {402, 800});
            fixture.item(u"_mobileInput"_s)->forceActiveFocus();
            EXPECT_EQ(shown(fixture), numberGo) << "the mobile number";
        }
        {
            QmlFixture fixture(platform);
            fixture.load(Boxes, {360, 640});
            fixture.click(fixture.item(u"loginOtpDigit1"_s));
            EXPECT_EQ(shown(fixture), numberGo) << "the code's one input";
        }
        {
            ScriptedServer server;
            server.script("POST", u"/auth/request-otp/"_s, {ScriptedServer::Reply{.status = 200}});
            QmlFixture fixture(platform);
            PubValue::baseURL = server.url();
            fixture.load(Sheet, {360, 640});
            fixture.root()->property("flow").value<ReverificationFlow *>()->start();
            // The sheet's field is only reached once the flow has started, so it is polled for
            // before it is given the focus.
            ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"verificationCode"_s); }));
            fixture.item(u"verificationCode"_s)->forceActiveFocus();
            EXPECT_EQ(shown(fixture), numberGo) << "the verification code";
        }
    }

    // The desktop's four cells carry the same return key for a soft keyboard that a touch screen may have.
    QmlFixture fixture;
    fixture.load(Boxes, {360, 640});
    for (int box = 0; box < 4; ++box) {
        const QQuickItem *cell = fixture.item(u"loginOtpDigit%1"_s.arg(box));
        // No phone is simulated here, so the cells are asked directly what they would tell an
        // input method.
        EXPECT_EQ(cell->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyGo)) << box;
        // Tests the one flag, as a cell may carry other hints beside it.
        EXPECT_TRUE(Qt::InputMethodHints(cell->inputMethodQuery(Qt::ImHints).toInt()) & Qt::ImhDigitsOnly) << box;
    }
}

// The sign-in screen has no back of its own: on Android the key leaves the application, elsewhere nothing happens.
TEST(LoginScreen, TheBackKeyIsLeftToThePlatform)
{
    // Pairs a platform with whether the key leaves the application: both Android stores do, while
    // the desktop and iOS stay.
    for (const auto &[platform, leaves] :
         {std::pair{u""_s, false}, {u"ios"_s, false}, {u"android-web"_s, true}, {u"android-bazaar"_s, true}}) {
        SCOPED_TRACE(platform.toStdString());
        QmlFixture fixture(platform);
        fixture.load("import Tavrin.Account\nLoginScreen {}", {402, 800});
        // Qt.quit() in QML arrives as this signal of the engine, so leaving can be observed
        // without ending the test program.
        QSignalSpy quit(fixture.view().engine(), &QQmlEngine::quit);
        QMetaObject::invokeMethod(fixture.root(), "back");
        // Delivers anything that back() has queued, so a quit sent late is counted too.
        QCoreApplication::processEvents();
        EXPECT_EQ(quit.size(), leaves ? 1 : 0);
        // Calling back() must not leave a QML warning behind, even where it does nothing.
        EXPECT_EQ(fixture.takeWarnings(), QStringList());
    }
}

TEST(SignInTexts, BothStagesAndTheVerificationSheetShowTheirTexts)
{
    // Looks the expected texts up by key, so a reworded translation does not break the test, but a
    // key that the screen no longer shows does.
    const auto shows = [](QmlFixture &fixture, const QStringList &keys) {
        const QStringList shown = fixture.shownTexts();
        for (const QString &key : keys)
            EXPECT_TRUE(shown.contains(I18n::t(key))) << key.toStdString();
    };
    ScriptedServer server;
    // Both spellings of the path are needed: the login screen asks without the trailing slash, the
    // verification sheet with it.
    server.script("POST", u"/auth/request-otp"_s, {ScriptedServer::Reply{.status = 200}});
    server.script("POST", u"/auth/request-otp/"_s, {ScriptedServer::Reply{.status = 200}});
    PubValue::baseURL = server.url();
    {
        QmlFixture fixture(u"android-web"_s);
        fixture.load("import Tavrin.Account\nLoginScreen {}", {402, 800});
        fixture.wait(100);
        shows(fixture,
              {u"login.phone.brand"_s, u"menu.tagline"_s, u"login.phone.welcome"_s, u"login.phone.instruction"_s,
               u"login.phone.placeholder"_s, u"login.phone.submit"_s});
        auto *login = fixture.root()->property("controller").value<LoginController *>();
        login->setMobile(u"09120000001"_s);
        login->submit();
        ASSERT_TRUE(fixture.waitFor([&] { return login->otpMode() && !login->busy(); }));
        // Leaves time for the change from the phone stage to the code stage, so the texts are read
        // from the settled screen.
        fixture.wait(1200);
        fixture.screenshot(u"sign-in-code-stage"_s);
        shows(fixture,
              {u"login.phone.otpTitle"_s, u"login.phone.otpInstruction"_s, u"login.phone.changePhone"_s,
               u"login.phone.noCode"_s, u"login.phone.resend"_s, u"login.phone.submit"_s});
    }
    QmlFixture fixture;
    fixture.load(Sheet, {360, 640});
    fixture.root()->property("flow").value<ReverificationFlow *>()->start();
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"verificationSubmit"_s); }));
    fixture.wait(600);
    shows(fixture, {u"verifySheet.title"_s, u"verifySheet.codePrompt"_s, u"verifySheet.submit"_s});
}

// On a desktop the sheet opened a second time holds the keyboard itself: the code field that had the focus the first
// time waits for the user's click or Tab.
TEST(VerificationOnADesktop, ASecondOpeningLeavesTheCodeFieldToTheUser)
{
    QmlFixture fixture;
    ScriptedServer server;
    server.script("POST", u"/auth/request-otp/"_s, {ScriptedServer::Reply{.status = 200}});
    PubValue::baseURL = server.url();
    PubValue::setSecureValue(u"UserPhone"_s, u"09120000001"_s);
    fixture.load(Sheet, {480, 840});
    auto *flow = fixture.root()->property("flow").value<ReverificationFlow *>();
    QObject *sheet = fixture.root()->findChild<QObject *>(u"verificationSheet"_s);
    ASSERT_TRUE(flow && sheet);
    // The second round is the one that matters: the click in the first gave the code field the
    // focus, which the reopened sheet must not hand back to it.
    for (int opening = 0; opening < 2; ++opening) {
        flow->start();
        ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
        fixture.wait(50);
        QQuickItem *code = fixture.item(u"verificationCode"_s);
        EXPECT_FALSE(code->hasActiveFocus()) << opening;
        // The focus must sit on the sheet's own item, not merely be missing from the code field,
        // so that keys still reach the sheet.
        EXPECT_EQ(fixture.window()->activeFocusItem()->objectName(), u"sheetFocus"_s) << opening;
        fixture.click(code);
        EXPECT_TRUE(code->hasActiveFocus());
        // In a window 480 wide this is the middle of the dim above the sheet; the click closes it
        // for the next round.
        fixture.clickAt({240, 40});
        ASSERT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    }
}

namespace {

// Looks only at the item's direct children and stops at the first one named focusRing. An item
// without a ring counts as showing none.
bool ringOn(const QmlFixture &fixture, const QString &name)
{
    for (QQuickItem *child : fixture.item(name)->childItems())
        if (child->objectName() == u"focusRing")
            return child->isVisible();
    return false;
}

} // namespace

// The boxes that typing walks, from the one that Tab reached, show the ring in turn, and keep it while the sign-in
// request switches them off and on again; from a tap they show none.
TEST(OtpCodeInput, FocusedFieldShowsFromBoxToBox)
{
    QmlFixture fixture;
    fixture.load(Boxes, {360, 640});
    QQuickItem *control = fixture.item(u"code"_s);
    ASSERT_TRUE(control);
    const auto focused = [&] { return fixture.window()->activeFocusItem()->objectName(); };
    // The same control goes through both rounds, so a ring left over from the Tab round would be
    // caught in the round with the tap.
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys);
        // Takes the focus out of the boxes first; a box that still had it would not receive it
        // anew with the reason under test.
        fixture.root()->forceActiveFocus();
        QMetaObject::invokeMethod(control, "setText", Q_ARG(QVariant, u""_s));
        // The way the first box is reached decides the ring: Tab counts as keyboard use, a click
        // does not, and the typing that follows is the same in both rounds.
        if (byKeys)
            fixture.item(u"loginOtpDigit0"_s)->forceActiveFocus(Qt::TabFocusReason);
        else
            fixture.click(fixture.item(u"loginOtpDigit0"_s));
        EXPECT_EQ(ringOn(fixture, u"loginOtpDigit0"_s), byKeys);
        fixture.type(u"12"_s);
        // Two digits move the focus from box 0 to box 2, so the ring is checked on a box that
        // neither Tab nor the tap reached directly.
        ASSERT_EQ(focused(), u"loginOtpDigit2"_s);
        EXPECT_EQ(ringOn(fixture, u"loginOtpDigit2"_s), byKeys);
        // A disabled item loses the active focus. When it is enabled again the control must return
        // the focus to box 2 and keep the ring as it was, shown after Tab and absent after a tap.
        control->setEnabled(false);
        fixture.wait(20);
        control->setEnabled(true);
        fixture.wait(20);
        ASSERT_EQ(focused(), u"loginOtpDigit2"_s) << "the focus comes back";
        EXPECT_EQ(ringOn(fixture, u"loginOtpDigit2"_s), byKeys);
    }
}
