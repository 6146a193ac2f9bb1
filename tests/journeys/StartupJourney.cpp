/*
 * Drives the application from launch through the splash, the failure page and sign-in to the home
 * screen, and checks what is on show at each point. A Journey is prepared before it is started,
 * because the files and settings laid down first are what the launch meets. The splash's time is
 * moved by advanceClock, while wait and waitFor let frames and animations follow. Platform and
 * PubValue are shared by the whole process, so a test that sets the application inactive sets it
 * active again. SmallDisk changes the mounts of its process and is therefore made only in child
 * processes, which answer through their exit codes.
 */
#include "backup/DatabaseBackupService.h"
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/InProcessService.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The splash's full time is 4000: 2000 passed above and 1999 here make 3999, one short of the
    // end, so the start must still be held back. The single unit added next completes it.
    journey.advanceClock(1999);
    journey.wait(100);
    EXPECT_FALSE(journey.startup().isStarted()) << "the splash runs its full time";

    journey.advanceClock(1);
    journey.screenshot("splash-end");
    ASSERT_TRUE(journey.waitFor([&] { return journey.startup().isStarted(); }));
    EXPECT_EQ(journey.shell().screen(), "login");
    EXPECT_TRUE(journey.item("loginScreen"));
    // The splash item may outlive the moment isStarted() turns true, so its going is waited for
    // and not checked at once.
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("startupSplash"); }));
    journey.screenshot("sign-in-slot");
}

TEST(StartupJourney, EveryPlatformOpensOnSignInAndTakesItsBackKey)
{
    const std::pair<QString, Qt::Key> cases[]
        = {{"desktop", Qt::Key_Escape}, {"android-bazaar", Qt::Key_Back}, {"ios", Qt::Key_Escape}};
    for (const auto &[platform, back] : cases) {
        // A new Journey for each case gives every platform its own launch, with nothing left open
        // from the case before.
        Journey journey(platform);
        journey.start();
        ASSERT_TRUE(journey.passSplash()) << platform;
        EXPECT_EQ(journey.shell().screen(), "login") << platform;
        // On a phone with a notch the brand row keeps clear of it.
        const QQuickItem *logo = journey.item("loginLogo");
        ASSERT_TRUE(logo) << platform;
        // Maps the logo's own top left corner to the scene, so the comparison holds however deeply
        // the logo is nested. It is strict: a logo that just touches the inset fails.
        EXPECT_GT(logo->mapToScene({0, 0}).y(), Platform::instance().safeAreaTop()) << platform;
        journey.screenshot("sign-in-slot-" + platform);

        journey.shell().dispatch("showMenu");
        QObject *drawer = journey.window()->findChild<QObject *>("sideDrawer");
        // A drawer's position runs from 0, closed, to 1, fully open. The key is sent only after
        // the opening has ended, so that the later 0 can come from the key alone and not from a
        // drawer that had yet to move.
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
    // Fifteen times the splash's length passes while inactive. Were it counted, the splash would
    // be over at the return.
    journey.advanceClock(60000);
    journey.wait(50);
    Platform::instance().setActive(true);
    // 1000 before the absence and 2900 now make 3900 of the 4000, so it is still too early; the
    // last 100 below completes the sum.
    journey.advanceClock(2900);
    journey.wait(100);
    EXPECT_FALSE(journey.startup().isStarted());
    journey.advanceClock(100);
    EXPECT_TRUE(journey.waitFor([&] { return journey.startup().isStarted(); }));
}

TEST(StartupJourney, ADamagedDatabaseIsReportedAndEndsTheProgram)
{
    Journey journey;
    // Has to come before start(), so that the launch finds this file in the place of a database.
    AtomicFile::write(DbTransaction::liveFile(), "not a database");
    journey.start();
    QSignalSpy finished(&journey.startup(), &Startup::finished);
    const QQuickItem *message = journey.item("startupFailureMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), I18n::t("startup.error.databaseDamaged"));
    journey.screenshot("startup-failure");

    // Two and a half times the splash's length, so a start that was merely delayed by the failure
    // page would show here.
    journey.advanceClock(10000);
    journey.wait(100);
    EXPECT_FALSE(journey.startup().isStarted()) << "nothing starts on a broken database";
    journey.click(journey.item("startupFailureClose"));
    // One press gives one finished signal, whose first argument is the exit code. The same code
    // stays readable from exitCode() afterwards.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().at(0).toInt(), 1);
    EXPECT_EQ(journey.startup().exitCode(), 1);
}

namespace {

// A settings file that cannot be opened costs the settings and the sign-in, never the projects: the cause is told,
// the file is kept aside and fresh settings lead through sign-in to the projects as they were. Each harm runs in a
// process of its own: a shared inbox of the first would read the second's settings. A desk user gets through by keys:
// Tab reaches "Start with fresh settings", with its ring, then Close, and Enter presses the first.
void startsAfreshAfter(const char *key, const std::function<void(const QString &folder)> &harm, bool byKeys)
{
    // Declared before the journey and so destroyed after it: the service is there for as long as
    // the application that talks to it.
    InProcessService service;
    Journey journey;
    const QString folder = Platform::instance().storageFolder();
    const QString live = DbTransaction::liveFile();
    AtomicFile::write(live, AtomicFile::read(":/db/tavrin.db"));
    {
        // The inner scope closes this connection object before the sign-in is stored and the
        // application is started.
        DbTransaction db(live);
        // The project's name is the proof at the end: the home screen's card must show this same
        // text after the settings have been replaced.
        db.addOrder({0, u"کمد اتاق خواب"_s, "1405/10/08", "None", 0});
    }
    Journey::storeSignIn();
    // Two snapshots are kept. This one holds the sign-in and must differ from the final file; the
    // one taken after the harm must equal the copy set aside, byte for byte.
    const QByteArray before = AtomicFile::read(folder + "/secure-store.bin");
    journey.device().restart();
    harm(folder);
    const QByteArray harmed = AtomicFile::read(folder + "/secure-store.bin");

    journey.start();
    const QQuickItem *message = journey.item("startupFailureMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), I18n::t(key));
    // Both layouts are pictured under names of their own, such as
    // startup-failure-startup.error.store-360 for the narrow one.
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        journey.resize(size);
        journey.wait(50);
        journey.screenshot(QString("startup-failure-%1-%2").arg(key).arg(size.width()));
    }
    if (byKeys) {
        // Gives an empty name when nothing holds the focus, so a lost focus fails the comparison
        // instead of reading through a null item.
        const auto focused = [&] {
            const QQuickItem *item = journey.window()->activeFocusItem();
            return item ? item->objectName() : QString();
        };
        // Looks only at the button's direct visual children. A button without a ring counts as one
        // whose ring is not shown.
        const auto ringShown = [&](const char *button) {
            for (const QQuickItem *child : journey.item(button)->childItems())
                if (child->objectName() == u"focusRing")
                    return child->isVisible();
            return false;
        };
        journey.key(Qt::Key_Tab);
        EXPECT_EQ(focused(), u"startupFreshSettings"_s);
        EXPECT_TRUE(ringShown("startupFreshSettings"));
        journey.key(Qt::Key_Tab);
        EXPECT_EQ(focused(), u"startupFailureClose"_s);
        EXPECT_TRUE(ringShown("startupFailureClose"));
        // Focus stands on Close after the second Tab. Shift and Tab take it back one button, so
        // that Return presses the fresh start and does not end the program.
        journey.key(Qt::Key_Tab, Qt::ShiftModifier);
        journey.key(Qt::Key_Return);
    } else {
        journey.click(journey.item("startupFreshSettings"));
    }
    ASSERT_TRUE(journey.passSplash());
    EXPECT_EQ(journey.shell().screen(), "login") << "fresh settings hold no sign-in";
    EXPECT_EQ(AtomicFile::read(folder + "/secure-store.damaged.bin"), harmed) << "kept aside, whole";
    EXPECT_NE(AtomicFile::read(folder + "/secure-store.bin"), before);

    // The address is set before the sign-in, the first step here that needs the service. The code
    // is handed over as a function, so it is read when it is called and not now, before one has
    // been asked for.
    PubValue::baseURL = service.url;
    ASSERT_TRUE(journey.signIn("09120000001", [&] { return service.code(); }));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }, 5000));
    const QQuickItem *name = journey.item("projectCardName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->property("text").toString(), u"کمد اتاق خواب"_s);
}

} // namespace

TEST(StartupJourney, ADamagedSettingsFileNeverLocksOut)
{
    // This run goes by keys and the one for the lost key file by clicks, so the two together take
    // both ways through the failure page.
    startsAfreshAfter(
        "startup.error.store",
        [](const QString &folder) {
            QByteArray bytes = AtomicFile::read(folder + "/secure-store.bin");
            // Flips one bit of the fifth byte from the end, as 0x41 would become 0x51. An
            // exclusive or with a value other than zero always changes the byte, and the length
            // stays the same, so only the content can give the damage away. The file must hold at
            // least five bytes.
            bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 0x10);
            AtomicFile::write(folder + "/secure-store.bin", bytes);
        },
        true);
}

TEST(StartupJourney, ALostKeyFileNeverLocksOut)
{
    // Only the key file is removed. The settings file itself is left whole, and must still be the
    // one that is set aside.
    startsAfreshAfter(
        "startup.error.storeKeyFile", [](const QString &folder) { QFile::remove(folder + "/secure-store.key"); },
        false);
}

namespace {

// A small file system of this process's own over a folder, standing for a disk that is full or cannot be written.
// Only where the process may mount; elsewhere the test is skipped.
class SmallDisk
{
public:
    // The steps depend on their order, and the first failure ends the chain with mounted() false.
    // The process gets a mount namespace of its own, then every mount in it is made private, since
    // a shared one would pass the new mount on to the rest of the system, and only then is the 1
    // MiB file system laid over the folder. What the folder held before is hidden by it. Nothing
    // unmounts it here: it goes with the process.
    explicit SmallDisk(const QString &folder)
        : m_folder(QFile::encodeName(folder))
    {
        // A mount needs an existing directory to lie on.
        QDir().mkpath(folder);
        m_mounted = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && mount("tavrin-test", m_folder.constData(), "tmpfs", 0, "size=1m") == 0;
    }

    bool mounted() const { return m_mounted; }

    // Takes every byte that is left.
    void fill() const
    {
        // Unbuffered, so each write meets the disk at once and a lack of space shows in its
        // result. 1 MiB holds at most 256 blocks of 4096; the first short or failed write ends the
        // loop. The file is left in place, which keeps the disk full.
        QFile filler(QFile::decodeName(m_folder) + "/filler");
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {}
    }

    bool makeReadOnly() const
    {
        // Changes the flags of the mount that is already there, so its files stay. The kernel
        // refuses this while a file on it is open for writing, hence the result must be looked at.
        return mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    // Kept in the system's file name encoding, as the mount calls take raw bytes. It owns the text
    // that constData() points to.
    QByteArray m_folder;
    bool m_mounted = false;
};

// Asked of a child, so that this process keeps its mounts.
bool mayMount()
{
    QTemporaryDir folder;
    const pid_t child = fork();
    if (child == 0) {
        const SmallDisk disk(folder.path());
        // Leaves without running destructors or exit handlers. An ordinary exit could do the
        // parent's clean-up a second time from the child's copy of its state.
        std::_Exit(disk.mounted() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was killed by a signal counts as a no, like one that exited with 1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(StartupJourney, AFullOrUnwritableDiskIsToldByItsCause)
{
    // Each row sets exactly one of full and readOnly, and that one decides the expected key. The
    // rows with a restore pending also have a database, because the roll-back needs a live file to
    // replace.
    const struct
    {
        const char *name;
        bool storeBefore, databaseBefore, restorePending, full, readOnly;
        const char *key;
    } cases[] = {
        {"a first start on a full disk", false, false, false, true, false, "startup.error.noSpace"},
        {"a full disk before the database is made", true, false, false, true, false, "startup.error.noSpace"},
        {"a database that cannot be written", true, true, false, false, true, "startup.error.readOnly"},
        {"a restore to roll back on a full disk", true, true, true, true, false, "startup.error.noSpace"},
        {"a restore to roll back on a disk that cannot be written", true, true, true, false, true,
         "startup.error.readOnly"},
    };
    // Asked before the loop, since without a mount each child would exit with 2 and the test would
    // fail rather than be skipped.
    if (!mayMount())
        GTEST_SKIP() << "this process may not mount a file system of its own";
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // A process of its own for each, since the mounts stay with it.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // In the threadsafe style the child runs the test again from its top down to this
        // statement. Its exit code tells the outcome: 0 for the right message, 1 for a wrong or
        // absent one, 2 when the disk was not mounted, 3 when it could not be made read-only. The
        // files are laid down before the disk is filled or locked, as they could not be written
        // afterwards.
        EXPECT_EXIT(
            {
                Journey journey;
                journey.options().recoverRestore = &DatabaseBackupService::recoverInterruptedRestore;
                const SmallDisk disk(Platform::instance().storageFolder());
                if (!disk.mounted())
                    std::_Exit(2);
                if (test.storeBefore)
                    Platform::instance().secureStore();
                const QString live = DbTransaction::liveFile();
                if (test.databaseBefore)
                    AtomicFile::write(live, AtomicFile::read(":/db/tavrin.db"));
                // A restore was cut off: its marker names the previous copy, which start-up must put back.
                if (test.restorePending) {
                    const QDir folder = QFileInfo(live).absoluteDir();
                    AtomicFile::write(folder.filePath(DatabaseBackupService::PreviousName),
                                      AtomicFile::read(":/db/tavrin.db"));
                    // The marker spells the copy's name out as text, so it has to agree with
                    // PreviousName, under which the copy was just written beside the live
                    // database.
                    AtomicFile::write(folder.filePath(DatabaseBackupService::MarkerName),
                                      R"({"database": "tavrin.db", "previous": "restore-previous.db"})");
                }
                if (test.full)
                    disk.fill();
                if (test.readOnly && !disk.makeReadOnly())
                    std::_Exit(3);
                journey.start();
                const QQuickItem *message = journey.item("startupFailureMessage");
                const QString text = message ? message->property("text").toString() : QString();
                journey.screenshot(QString("startup-failure-") + test.key);
                // Persian through and through: no path and no system message.
                std::_Exit(text == I18n::t(test.key) && !text.contains('/') ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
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
        // Checked without a wait in between, so the press must be ended within setActive(false)
        // itself.
        EXPECT_FALSE(add->property("pressed").toBool()) << "the press ends when the application leaves";
        Platform::instance().setActive(true);
        if (touch)
            QTest::touchEvent(journey.window(), finger).release(0, at);
        else
            journey.release(at);
        // Gives a sheet the time to open. Without it the check below would pass simply because it
        // came too early.
        journey.wait(700);
        EXPECT_FALSE(journey.find(u"addProjectSheet"_s)) << "a lifted finger after a return presses nothing";
    }

    // A share sheet or a file picker that leaves the front ends the press that began before it, too.
    const QQuickItem *add = journey.item(u"navigationAddProject"_s);
    const QPoint at = journey.centre(add).toPoint();
    journey.press(at);
    journey.wait(50);
    // Stops the test here if the press did not take, because the checks that follow would then
    // pass without showing anything.
    ASSERT_TRUE(add->property("pressed").toBool());
    // The application stays active throughout this part, so the press can only have been ended by
    // this call.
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
    // Ends once a whole wait of 100 brings no new frame. With 12 frames counted, a wait that
    // brings one more makes it 13 and goes round again; a wait that leaves it at 13 ends the loop.
    // The start at -1 forces a first round, and 20 rounds are the limit.
    for (int i = 0; i < 20 && settled != frames; ++i) {
        settled = frames;
        journey.wait(100);
    }
    ASSERT_EQ(settled, frames) << "the frames on their way end";
    // Counting afresh makes the next check plain: 300 must bring no frame at all, where 100
    // brought more than two while active.
    frames = 0;
    journey.wait(300);
    EXPECT_EQ(frames, 0);
    Platform::instance().setActive(true);
    EXPECT_TRUE(journey.waitFor([&] { return frames > 0; }, 500)) << "a return draws the window again";
}

// After the hand-over our own animations and timers wait while the application is away, and go on when it is back.
TEST(StartupJourney, TimeAwayHoldsAToastAsItStands)
{
    Journey journey(u"android-web"_s);
    Journey::storeSignIn();
    PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");
    ASSERT_TRUE(journey.startOnHome());
    QQuickItem *home = journey.item(u"homeScreen"_s);
    ASSERT_TRUE(QMetaObject::invokeMethod(home, "showToast", Q_ARG(QVariant, u"پیام"_s), Q_ARG(QVariant, 1)));
    const QQuickItem *toast = journey.item(u"homeToast"_s);
    ASSERT_TRUE(toast);
    // Full opacity means the fade-in is over, so the absence falls into the toast's hold and not
    // into its entrance.
    ASSERT_TRUE(journey.waitFor([&] { return toast->isVisible() && toast->opacity() == 1; }));
    Platform::instance().setActive(false);
    journey.wait(2000);
    EXPECT_TRUE(toast->isVisible()) << "its hold waits for the return";
    Platform::instance().setActive(true);
    EXPECT_TRUE(journey.waitFor([&] { return !toast->isVisible(); }, 3000)) << "and then runs out";

    // A share sheet in front is no time away: the screens go on.
    ASSERT_TRUE(QMetaObject::invokeMethod(home, "showToast", Q_ARG(QVariant, u"پیام"_s), Q_ARG(QVariant, 1)));
    ASSERT_TRUE(journey.waitFor([&] { return toast->isVisible() && toast->opacity() == 1; }));
    // Set before the application turns inactive, so that the change is already known to come from
    // a share sheet.
    PubValue::NATIVE_SHARE_ACTIVE = true;
    Platform::instance().setActive(false);
    // Waited for while still inactive; after the return below, a vanished toast would prove
    // nothing about the time before it.
    EXPECT_TRUE(journey.waitFor([&] { return !toast->isVisible(); }, 3000));
    Platform::instance().setActive(true);
}
