/*
 * Drives the application shell through its named events and checks which screen, drawer state and
 * sheet come out. The start screen and drawer rows are tested as static functions; the other tests
 * build a shell with stubbed hooks, store flags, call start and then dispatch events. Signal spies
 * record what the shell asks of its interface, so no QML is loaded. Stored values steer the shell,
 * so a test sets them before start unless it checks how a later change is noticed.
 */
#include "app/MainApp.h"
#include "app/ScreenRegistry.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QSignalSpy>

using Navigation::Transition;

namespace {

QStringList actions(const QVariantList &items)
{
    QStringList names;
    for (const QVariant &item : items)
        names << item.toMap().value("action").toString();
    return names;
}

// The hooks capture the fixture and read its members when called, so a test may still change
// signInRequired until it calls start. The hooks come before the shell, which is built from them,
// and the spies after it, which they watch.
struct Shell : testing::Test
{
    ShellHooks hooks{
        .prepareStartup = [this] { return signInRequired; },
        .loginCompleted = [this] { return ++completedLogins > 0; },
        .logout = [this] { ++logouts; },
        .tourMarker = [] { return std::optional<OptimizationTourState>(std::in_place); },
    };

    TestDevice device{"android-web"};
    bool signInRequired = false;
    int completedLogins = 0;
    int logouts = 0;
    MainApp shell{hooks};
    QSignalSpy shown{&shell, &MainApp::showScreen};
    QSignalSpy sheets{&shell, &MainApp::sheetRequested};
    QSignalSpy toggles{&shell, &MainApp::toggleDrawer};

    QString lastShown() const { return shown.isEmpty() ? QString() : shown.constLast().at(0).toString(); }
    // Needs at least one recorded screen; unlike lastShown it has no answer for an empty spy.
    Transition lastTransition() const { return shown.constLast().at(2).value<Transition>(); }
};

} // namespace

TEST(MainApp, FirstScreenFollowsTheInstallationAndTheStoredFlags)
{
    // A required sign-in wins over both flags. Otherwise a stored login leads to the home, and
    // without one a completed guide leads to sign-in and an uncompleted one to the guide. The
    // guide flag is compared with case: "TRUE" does not count as completed.
    const struct
    {
        bool signInRequired;
        std::optional<QString> guideCompleted, verifyLogin;
        QString screen;
    } cases[] = {
        {true, "true", "True", "login"},         {false, std::nullopt, "True", "mainMenu"},
        {false, std::nullopt, "", "mainMenu"},   {false, "true", "False", "login"},
        {false, "true", std::nullopt, "login"},  {false, "TRUE", std::nullopt, "guide"},
        {false, std::nullopt, "False", "guide"},
    };
    for (const auto &[required, completed, verify, screen] : cases)
        EXPECT_EQ(MainApp::initialScreen(required, completed, verify), screen)
            << required << " " << completed.value_or("-") << " " << verify.value_or("-");
}

TEST(MainApp, DrawerListsProfileOnlyWhileItIsIncomplete)
{
    const QVariantList complete = MainApp::createDrawerItems(true);
    EXPECT_EQ(actions(complete), QStringList({"reportBug", "feedback", "databaseBackup", "learning", "faq"}));
    // The header's line stands above the list, so the first row draws no second one; further groups open with one.
    const auto dividers = [](const QVariantList &items) {
        QList<bool> drawn;
        for (const QVariant &item : items)
            drawn << item.toMap().value("divider").toBool();
        return drawn;
    };
    EXPECT_EQ(dividers(complete), (QList<bool>{false, false, false, true, false}));
    const QVariantList incomplete = MainApp::createDrawerItems(false);
    EXPECT_EQ(actions(incomplete).first(), "profile");
    // The profile row forms a group of its own in front, so reportBug now opens the second group
    // and gains a divider it lacks in the complete list.
    EXPECT_EQ(dividers(incomplete), (QList<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(incomplete.first().toMap().value("label").toString(), I18n::t("menu.profileInfo"));

    // Ends in a slash to show that the link does not double it. An action without a web page gives
    // an invalid URL.
    qputenv("TAVRIN_SITE_URL", "https://example.org/");
    EXPECT_EQ(MainApp::siteLink("learning").toString(), "https://example.org/tavrin-tuturials/");
    EXPECT_EQ(MainApp::siteLink("faq").toString(),
              "https://example.org/tavrin/?utm_source=app_tavrin&utm_medium=app&utm_campaign=faq#faq-tavrin");
    EXPECT_FALSE(MainApp::siteLink("feedback").isValid());
}

TEST_F(Shell, AFreshInstallationOpensOnSignInWithTheGestureOff)
{
    signInRequired = true;
    PubValue::setSecureValue("onceRun", "True");
    const QUrl login = ScreenRegistry::url("login");
    // Replaced only while start runs, to show that the URL sent with the signal comes from the
    // registry. The old entry goes back before the first assertion, because a failing ASSERT
    // leaves the test at once and the registry would keep the test page for later tests.
    ScreenRegistry::add("login", QUrl("qrc:/tests/Login.qml"));
    shell.start();
    ScreenRegistry::add("login", login);

    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(lastShown(), "login");
    EXPECT_EQ(shown.constLast().at(1).toUrl(), QUrl("qrc:/tests/Login.qml"));
    EXPECT_EQ(lastTransition(), Transition::None);
    EXPECT_FALSE(shell.drawerGesture());
    EXPECT_FALSE(PubValue::getSecureValue("onceRun")) << "the home's once-per-start work must run again";
    // The stored version is the last word of the version text shown by the shell.
    EXPECT_EQ(PubValue::appVersion, shell.version().section(' ', -1));

    // Signing in gives the gesture back and opens the home.
    shell.dispatch("startScreen");
    // The home opens through the loginCompleted hook, which returns true here and is called
    // exactly once.
    EXPECT_EQ(completedLogins, 1);
    EXPECT_EQ(lastShown(), "mainMenu");
    EXPECT_EQ(lastTransition(), Transition::BlackFade);
    EXPECT_TRUE(shell.drawerGesture());
}

TEST_F(Shell, GuideLeadsToSignInAndRemembersThatItWasDone)
{
    shell.start();
    EXPECT_EQ(lastShown(), "guide");
    EXPECT_FALSE(shell.drawerGesture());
    shell.dispatch("showMenu");
    EXPECT_EQ(toggles.size(), 1) << "the menu event toggles the drawer on any screen";

    shell.dispatch("guideCompleted");
    EXPECT_EQ(lastShown(), "login");
    EXPECT_EQ(lastTransition(), Transition::WhiteFade);
    // Stored in lower case, the spelling that the choice of the first screen accepts.
    EXPECT_EQ(PubValue::getSecureValue("guide.completed.v1"), "true");
    // The gesture depends on the way to the sign-in screen, not on the screen alone: a fresh
    // installation and a sign-out both leave it off there.
    EXPECT_TRUE(shell.drawerGesture()) << "the drawer may open on the sign-in screen after the guide";
}

TEST_F(Shell, SignOutStopsTheHomeAndClosesEverything)
{
    PubValue::setSecureValue("VerifyLogin", "True");
    shell.start();
    ASSERT_EQ(lastShown(), "mainMenu");
    EXPECT_TRUE(shell.drawerGesture());
    EXPECT_TRUE(shell.tour());

    QSignalSpy signingOut(&shell, &MainApp::signingOut);
    QSignalSpy closing(&shell, &MainApp::closeDrawer);
    // An event is judged by the screen that is showing, so one that the home does not send leaves
    // the home in place.
    shell.dispatch("complete");
    EXPECT_EQ(shown.size(), 1) << "the home sends no such event";
    // Must announce the sign-out, run the logout hook and close the drawer once each, besides
    // showing the login screen.
    shell.dispatch("projectsLoginRequired");
    EXPECT_EQ(signingOut.size(), 1);
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(lastShown(), "login");
    EXPECT_FALSE(shell.drawerGesture());
    EXPECT_FALSE(shell.tour()) << "no tour watches the sign-in screen";

    // Signing in again restores both things the sign-out took away, the gesture and the tour.
    shell.dispatch("startScreen");
    EXPECT_TRUE(shell.drawerGesture());
    EXPECT_TRUE(shell.tour());

    // The account refresh after a profile save signs out from any screen, not only from the home.
    shell.dispatch("settingsPage");
    // Makes sure the shell has left the sign-in screen; otherwise the next check could pass
    // without gotoLogin doing anything.
    ASSERT_NE(lastShown(), "login");
    shell.gotoLogin();
    EXPECT_EQ(lastShown(), "login");
    EXPECT_EQ(logouts, 2);
}

TEST_F(Shell, DrawerSheetsWaitForTheDrawerToClose)
{
    PubValue::setSecureValue("VerifyLogin", "True");
    shell.start();
    for (const QString action : {"profile", "reportBug", "feedback", "databaseBackup"}) {
        const qsizetype togglesBefore = toggles.size();
        // Toggles the drawer and keeps the action until drawerClosed, so the sheet is not
        // requested while the drawer is still open.
        shell.trigger(action);
        EXPECT_EQ(toggles.size(), togglesBefore + 1) << action;
        EXPECT_TRUE(sheets.isEmpty()) << action;
        shell.drawerClosed();
        ASSERT_EQ(sheets.size(), 1) << action;
        // Taking the entry out also empties the spy, which the next action's check relies on.
        EXPECT_EQ(sheets.takeFirst().at(0).toString(), action);
        shell.drawerClosed();
        EXPECT_TRUE(sheets.isEmpty()) << "a deferred action runs once: " << action;
    }

    // The web pages open at once, while the drawer closes.
    qputenv("TAVRIN_SITE_URL", "https://example.org");
    shell.trigger("learning");
    shell.trigger("faq");
    EXPECT_EQ(device.phone().openedUrls, QList<QUrl>({MainApp::siteLink("learning"), MainApp::siteLink("faq")}));
    // Nothing was deferred for the web pages, so the closing drawer requests no sheet.
    shell.drawerClosed();
    EXPECT_TRUE(sheets.isEmpty());
}

TEST_F(Shell, IdentityFollowsTheCachedAccount)
{
    PubValue::setSecureValue("VerifyLogin", "True");
    shell.start();
    // Without a cached account the name falls back to a translated label, the phone is empty and
    // the job is 0.
    EXPECT_EQ(shell.userName(), I18n::t("menu.user"));
    EXPECT_EQ(shell.userPhone(), "");
    EXPECT_EQ(shell.avatarJob(), 0);
    EXPECT_EQ(actions(shell.drawerItems()).first(), "profile");

    PubValue::setSecureValue("UserPhone", "09121234567");
    // Caching the account updates the shell without the drawer being opened. The phone is not part
    // of this map; it comes from its own stored value.
    PubValue::cacheAccountInfo({{"jobId", 2}, {"isComplateProfile", true}, {"fullName", "کارگاه نور"}});
    EXPECT_EQ(shell.userName(), "کارگاه نور");
    EXPECT_EQ(shell.userPhone(), "09121234567");
    EXPECT_EQ(shell.avatarJob(), 2);
    EXPECT_EQ(actions(shell.drawerItems()).first(), "reportBug") << "a complete profile removes its row at once";

    // A flag changed some other way shows at the next opening.
    PubValue::setSecureValue("isComplateProfile", "false");
    shell.drawerOpened();
    EXPECT_EQ(actions(shell.drawerItems()).first(), "profile");
}
