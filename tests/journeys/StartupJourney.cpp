#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QFile>
#include <QSignalSpy>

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
    EXPECT_EQ(message->property("text").toString(), I18n::t("startup.error.databaseDamaged"));
    journey.screenshot("startup-failure");

    journey.advanceClock(10000);
    journey.wait(100);
    EXPECT_FALSE(journey.startup().isStarted()) << "nothing starts on a broken database";
    journey.click(journey.item("startupFailureClose"));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().at(0).toInt(), 1);
    EXPECT_EQ(journey.startup().exitCode(), 1);
}
