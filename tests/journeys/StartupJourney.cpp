#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

TEST(StartupJourney, AnEmptyDataFolderShowsTheSplashAndThenSignIn)
{
    Journey journey;
    const QString live = DbTransaction::liveFile();
    journey.start();
    EXPECT_TRUE(journey.item("startupSplash"));
    EXPECT_TRUE(QFile::exists(live)) << "the seed is in place before the root view is made";
    journey.screenshot("splash-start");
    journey.advanceClock(2000);
    journey.wait(100);
    journey.screenshot("splash-middle");
    // A wide window gets the artwork's edges stretched to its sides.
    journey.resize({1000, 600});
    journey.wait(50);
    journey.screenshot("splash-wide");
    EXPECT_FALSE(journey.startup().isStarted());
    journey.advanceClock(1999);
    journey.wait(100);
    EXPECT_FALSE(journey.startup().isStarted()) << "the splash runs its full time";

    journey.advanceClock(1);
    journey.screenshot("splash-end");
    ASSERT_TRUE(journey.waitFor([&] { return journey.startup().isStarted(); }));
    EXPECT_EQ(journey.shell().screen(), "login");
    EXPECT_TRUE(journey.item("loginScreen"));
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("startupSplash"); }));
    journey.screenshot("sign-in-slot");
}

TEST(StartupJourney, EveryPlatformOpensOnSignInAndTakesItsBackKey)
{
    const std::pair<QString, Qt::Key> cases[]
        = {{"desktop", Qt::Key_Escape}, {"android-bazaar", Qt::Key_Back}, {"ios", Qt::Key_Escape}};
    for (const auto &[platform, back] : cases) {
        Journey journey(platform);
        journey.start();
        ASSERT_TRUE(journey.passSplash()) << platform;
        EXPECT_EQ(journey.shell().screen(), "login") << platform;
        // On a phone with a notch the brand row keeps clear of it.
        const QQuickItem *logo = journey.item("loginLogo");
        ASSERT_TRUE(logo) << platform;
        EXPECT_GT(logo->mapToScene({0, 0}).y(), Platform::instance().safeAreaTop()) << platform;
        journey.screenshot("sign-in-slot-" + platform);

        journey.shell().dispatch("showMenu");
        QObject *drawer = journey.window()->findChild<QObject *>("sideDrawer");
        ASSERT_TRUE(journey.waitFor([&] { return drawer->property("position").toDouble() == 1; })) << platform;
        journey.key(back);
        EXPECT_TRUE(journey.waitFor([&] { return drawer->property("position").toDouble() == 0; })) << platform;
    }
}

TEST(StartupJourney, TimeAwayDoesNotCountForTheSplash)
{
    Journey journey;
    journey.start();
    journey.advanceClock(1000);
    journey.wait(50);
    Platform::instance().setActive(false);
    journey.advanceClock(60000);
    journey.wait(50);
    Platform::instance().setActive(true);
    journey.advanceClock(2900);
    journey.wait(100);
    EXPECT_FALSE(journey.startup().isStarted());
    journey.advanceClock(100);
    EXPECT_TRUE(journey.waitFor([&] { return journey.startup().isStarted(); }));
}

TEST(StartupJourney, ADamagedDatabaseIsReportedAndEndsTheProgram)
{
    Journey journey;
    AtomicFile::write(DbTransaction::liveFile(), "not a database");
    journey.start();
    QSignalSpy finished(&journey.startup(), &Startup::finished);
    const QQuickItem *message = journey.item("startupFailureMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), I18n::t("startup.error.database"));
    journey.screenshot("startup-failure");

    journey.advanceClock(10000);
    journey.wait(100);
    EXPECT_FALSE(journey.startup().isStarted()) << "nothing starts on a broken database";
    journey.click(journey.item("startupFailureClose"));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().at(0).toInt(), 1);
    EXPECT_EQ(journey.startup().exitCode(), 1);
}

TEST(StartupJourney, GoingToTheBackgroundCancelsTheTouchInProgress)
{
    Journey journey(u"android-web"_s);
    PubValue::setSecureValue("VerifyLogin", "True");
    PubValue::setSecureValue("UserPhone", "09121234567");
    PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");
    ASSERT_TRUE(journey.startOnHome());
    QPointingDevice *finger = QTest::createTouchDevice();
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "a finger" : "the mouse");
        const QQuickItem *add = journey.item(u"navigationAddProject"_s);
        ASSERT_TRUE(add);
        const QPoint at = journey.centre(add).toPoint();
        if (touch)
            QTest::touchEvent(journey.window(), finger).press(0, at);
        else
            journey.press(at);
        journey.wait(50);
        EXPECT_TRUE(add->property("pressed").toBool());
        Platform::instance().setActive(false);
        EXPECT_FALSE(add->property("pressed").toBool()) << "the press ends when the application leaves";
        Platform::instance().setActive(true);
        if (touch)
            QTest::touchEvent(journey.window(), finger).release(0, at);
        else
            journey.release(at);
        journey.wait(700);
        EXPECT_FALSE(journey.find(u"addProjectSheet"_s)) << "a lifted finger after a return presses nothing";
    }

    // A share sheet or a file picker that leaves the front ends the press that began before it, too.
    const QQuickItem *add = journey.item(u"navigationAddProject"_s);
    const QPoint at = journey.centre(add).toPoint();
    journey.press(at);
    journey.wait(50);
    ASSERT_TRUE(add->property("pressed").toBool());
    Platform::instance().recoverDisplay();
    EXPECT_FALSE(add->property("pressed").toBool());
    journey.release(at);
    journey.wait(700);
    EXPECT_FALSE(journey.find(u"addProjectSheet"_s));
}

TEST(StartupJourney, TheSplashIsNotDrawnInTheBackgroundAndIsDrawnAgainOnReturn)
{
    Journey journey;
    journey.start();
    ASSERT_TRUE(journey.item(u"startupSplash"_s));
    // The root view is built behind the splash first, which has frames of its own.
    ASSERT_TRUE(journey.waitFor([&] { return journey.startup().rootWanted(); }));
    journey.wait(1000);
    int frames = 0;
    QObject::connect(journey.window(), &QQuickWindow::frameSwapped, [&] { ++frames; });
    journey.wait(100);
    EXPECT_GT(frames, 2) << "every frame is drawn while the splash runs";
    Platform::instance().setActive(false);
    // The frames already on their way are drawn; then none follows.
    int settled = -1;
    for (int i = 0; i < 20 && settled != frames; ++i) {
        settled = frames;
        journey.wait(100);
    }
    ASSERT_EQ(settled, frames) << "the frames on their way end";
    frames = 0;
    journey.wait(300);
    EXPECT_EQ(frames, 0);
    Platform::instance().setActive(true);
    EXPECT_TRUE(journey.waitFor([&] { return frames > 0; }, 500)) << "a return draws the window again";
}
