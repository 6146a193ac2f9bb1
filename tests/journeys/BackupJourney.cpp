/*
 * Drives the backup sheet with clicks, drags and typed text in a running shell, then checks
 * visible items, the files below the backup folder and database rows. A test gets from home
 * through the drawer to the sheet, whose view property leads on to "list" and "confirm". The
 * database and PubValue's static fields are shared between the tests' own code and the shell, so a
 * test can prepare data directly and read back what the shell did with it. Items are mostly looked
 * up by object name when needed, because a restore destroys the home screen and builds another.
 */
#include "backup/DatabaseBackupFiles.h"
#include "backup/DatabaseBackupService.h"
#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QDir>
#include <QFont>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A signed-in user on the home screen with one project, who opens the backup sheet from the drawer.
struct BackupJourney : testing::Test
{
    // A fatal failure in here keeps the test body from running, so each body can take a shown home
    // screen for granted.
    void SetUp() override
    {
        // The values are stored before startOnHome so that the shell comes up with a user already
        // signed in.
        PubValue::setSecureValue("VerifyLogin", "True");
        PubValue::setSecureValue("UserPhone", "09121234567");
        PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");
        ASSERT_TRUE(journey.startOnHome());
        ASSERT_TRUE(journey.item("homeScreen"));
    }

    // Writes to the database directly, past the home screen's controller. A test that wants the
    // new card on show calls the controller's reload afterwards, as the restore test does.
    void addProject(const QString &name)
    {
        DbTransaction::getInstance().addOrder({0, name, "1405/10/08", "None", int(ProjectKind::Sheets)});
    }

    // The names on the cards of the home screen on show.
    QStringList cards()
    {
        QStringList names;
        // A std::function with its type written out, because the lambda calls itself by name for
        // the children.
        std::function<void(QQuickItem *)> gather = [&](QQuickItem *at) {
            // A hidden item ends the walk for its whole subtree, so cards that exist but are not
            // on show are not counted.
            if (!at->isVisible())
                return;
            if (at->objectName() == u"projectCardName")
                names.append(at->property("text").toString());
            for (QQuickItem *child : at->childItems())
                gather(child);
        };
        gather(journey.window()->contentItem());
        // Sorted, so that a comparison does not depend on the order of the items in the tree.
        names.sort();
        return names;
    }

    // The open backup sheet, or null.
    QObject *sheet() { return journey.shell().view()->property("backupSheet").value<QObject *>(); }

    // Goes the user's way, through the menu button and the drawer, and returns only after the
    // sheet has opened. The drawer is looked up on each call, so this also works after a restore
    // has rebuilt the shell.
    QObject *openSheet()
    {
        journey.click(journey.item("screenMenuButton"));
        QObject *drawer = journey.window()->findChild<QObject *>("sideDrawer");
        // Position 1 is fully open. A click on the item before that would aim at a place it is
        // still moving away from.
        EXPECT_TRUE(journey.waitFor([&] { return drawer->property("position").toDouble() == 1; }));
        journey.click(journey.item("drawerItem_databaseBackup"));
        // Resting where it can be touched.
        EXPECT_TRUE(journey.waitFor([&] { return sheet() && sheet()->property("opened").toBool(); }));
        journey.wait(600);
        // More than one sheet title can be in the window, so it is enough that one of them is
        // visible and carries the backup title.
        const auto titles = journey.window()->findChildren<QQuickItem *>("sheetTitle");
        EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [](const QQuickItem *title) {
            return title->isVisible() && title->property("text").toString() == I18n::t("backup.title");
        }));
        return sheet();
    }

    // Toasts can overlap and vanish at any moment, so every poll searches the window again and
    // compares the whole text of each visible one.
    bool toastSays(const QString &text)
    {
        return journey.waitFor([&] {
            for (QQuickItem *item : journey.window()->findChildren<QQuickItem *>("shellToastText"))
                if (item->isVisible() && item->property("text").toString() == text)
                    return true;
            return false;
        });
    }

    QString view(QObject *sheet) { return sheet->property("view").toString(); }

    Journey journey;
};

} // namespace

// Saves a backup holding one project, adds a second project, restores, and expects the first one
// alone on the screen and in the database.
TEST_F(BackupJourney, RestoresABackupOntoARebuiltHome)
{
    journey.resize({360, 640});
    journey.wait(200);
    addProject(u"کابینت آشپزخانه"_s);
    QObject *controller = journey.item("homeScreen")->property("controller").value<QObject *>();
    ASSERT_TRUE(QMetaObject::invokeMethod(controller, "reload"));
    ASSERT_TRUE(journey.waitFor([&] { return cards() == QStringList{u"کابینت آشپزخانه"_s}; }));

    QObject *sheet = openSheet();
    journey.screenshot("backup-main");
    journey.click(journey.item("databaseBackupSave"));
    // The folder is listed only when the service is idle again, since an unfinished backup could
    // be missing or incomplete.
    ASSERT_TRUE(journey.waitFor([&] { return !journey.shell().backup()->isBusy(); }));
    // Each backup is a folder of its own with a tavrin.db inside, so one save must leave exactly
    // one folder.
    QStringList saved = QDir(DatabaseBackupFiles::databaseFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(saved.size(), 1);
    const QString file = DatabaseBackupFiles::databaseFolder() + u'/' + saved.first() + u"/tavrin.db"_s;
    EXPECT_TRUE(
        toastSays(I18n::format("backup.saved", {{"path", I18n::path(DatabaseBackupFiles::savedLocation(file))}})));
    {
        // The message stands above the sheet, clear of its warning, and its path keeps its own digits.
        QQuickItem *text = journey.item("shellToastText");
        ASSERT_TRUE(journey.waitFor([&] { return text->window() && text->isVisible(); }));
        journey.wait(300);
        journey.screenshot("backup-saved-toast");
        // The text's parent is the toast's box. It is mapped to the scene so that it can be
        // compared with items that have other parents.
        const QRectF toast
            = text->parentItem()->mapRectToScene({0, 0, text->parentItem()->width(), text->parentItem()->height()});
        QQuickItem *warning = journey.item("databaseBackupWarning");
        EXPECT_LE(toast.bottom(), sheet->property("y").toDouble()) << toast.bottom();
        EXPECT_FALSE(toast.intersects(warning->mapRectToScene({0, 0, warning->width(), warning->height()})));
        EXPECT_EQ(text->property("font").value<QFont>().family(), u"LatinDigitsBold"_s);
    }

    // The data changes after the backup, and a project is open.
    addProject(u"میز تحریر"_s);
    // These values are markers for later: after the restore the id must no longer be 7, the name
    // must be the restored project's and the payload must be empty.
    PubValue::PROJECT_ID = 7;
    PubValue::PROJECT_NAME = u"میز تحریر"_s;
    PubValue::Payload = u"{}"_s;

    // Waits up to 6 seconds for the save's toast to leave, so that it is not in the way of the
    // next clicks and screenshots.
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find("shellToastText"); }, 6000));
    journey.click(journey.item("databaseBackupBrowse"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "list"; }));
    journey.wait(400);
    journey.screenshot("backup-list");
    {
        // 14 points of the sheet's scale between the folder and the first backup; 0.85 at phone width.
        QQuickItem *folder = journey.item("databaseBackupFolder");
        QQuickItem *first = journey.item("databaseBackupFile");
        // Measured from the folder's lower edge to the first row's upper edge in scene
        // coordinates, which should give 14 * 0.85 = 11.9.
        const double gap = first->mapToScene({0, 0}).y() - folder->mapToScene({0, folder->height()}).y();
        EXPECT_NEAR(gap, 14 * 0.85, 0.01);
    }
    journey.click(journey.item("databaseBackupFile"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "confirm"; }));
    EXPECT_TRUE(journey.item("databaseBackupConfirmation")->property("text").toString().contains(saved.first()));
    journey.wait(400);
    journey.screenshot("backup-confirm");
    // Cancel goes back to the same list without listing again.
    journey.click(journey.item("databaseBackupCancel"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "list"; }));
    journey.wait(400);
    journey.click(journey.item("databaseBackupFile"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "confirm"; }));
    journey.wait(400);

    // A QPointer becomes null when its object is destroyed, so it can tell a rebuilt home from the
    // old one under the same name.
    QPointer<QQuickItem> oldHome = journey.item("homeScreen");
    journey.click(journey.item("databaseBackupConfirm"));
    // This toast marks the end of the restore. It has to be awaited first, because several of the
    // checks below look only once.
    ASSERT_TRUE(toastSays(I18n::t("backup.restored")));
    EXPECT_TRUE(oldHome.isNull());
    // The local variable hides the method, hence this->. The local pointer belongs to the shell
    // before the restore and must not be used from here on.
    EXPECT_EQ(this->sheet(), nullptr);
    EXPECT_EQ(journey.shell().screen(), "mainMenu");
    ASSERT_TRUE(journey.item("homeScreen"));
    EXPECT_TRUE(journey.waitFor([&] { return cards() == QStringList{u"کابینت آشپزخانه"_s}; }));
    // Two projects were stored before the restore. Reading the database shows that the second is
    // gone from the data and not only from the cards.
    EXPECT_EQ(DbTransaction::getInstance().getOrders().rows().size(), 1);
    // The home chose its first project afresh; nothing of the one open before the restore is left.
    EXPECT_EQ(PubValue::PROJECT_NAME, u"کابینت آشپزخانه"_s);
    EXPECT_NE(PubValue::PROJECT_ID, 7);
    EXPECT_EQ(PubValue::Payload, "");
    EXPECT_FALSE(journey.shell().backup()->isReloading());
    journey.screenshot("backup-restored");

    // The drawer and its backup item work on the rebuilt shell.
    QObject *again = openSheet();
    journey.resize({1100, 700});
    journey.wait(400);
    journey.screenshot("backup-main-wide");
    journey.click(journey.item("databaseBackupBrowse"));
    ASSERT_TRUE(journey.waitFor([&] { return view(again) == "list"; }));
    journey.wait(400);
    journey.screenshot("backup-list-wide");
    journey.click(journey.item("databaseBackupFile"));
    ASSERT_TRUE(journey.waitFor([&] { return view(again) == "confirm"; }));
    journey.wait(400);
    journey.screenshot("backup-confirm-wide");
}

TEST_F(BackupJourney, AFileThatIsNoDatabaseLeavesEverythingAsItWas)
{
    // Laid out like a real backup, a dated folder with a tavrin.db in it, so that the sheet lists
    // it and the restore gets as far as its content.
    const QString folder = DatabaseBackupFiles::databaseFolder() + u"/1403-09-30_14-05"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    QSaveFile bogus(folder + u"/tavrin.db"_s);
    ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a database, only some bytes that look like nothing");
    // QSaveFile writes to a temporary file and puts it under its final name on commit; until then
    // the list would find no backup here.
    ASSERT_TRUE(bogus.commit());

    QPointer<QQuickItem> home = journey.item("homeScreen");
    QObject *sheet = openSheet();
    journey.click(journey.item("databaseBackupBrowse"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "list"; }));
    EXPECT_EQ(journey.item("databaseBackupFile")->property("text").toString(),
              I18n::path("1403-09-30_14-05/tavrin.db"));
    journey.wait(400);
    journey.click(journey.item("databaseBackupFile"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "confirm"; }));
    journey.wait(400);
    journey.click(journey.item("databaseBackupConfirm"));
    ASSERT_TRUE(toastSays(I18n::t("backup.invalidDatabase")));
    EXPECT_FALSE(home.isNull());
    // The refusal leaves the very same sheet open on its confirm view and no longer busy, so the
    // user can go back or try again.
    EXPECT_EQ(this->sheet(), sheet);
    EXPECT_EQ(view(sheet), "confirm");
    EXPECT_FALSE(sheet->property("busy").toBool());
}

TEST_F(BackupJourney, ADragLongerThanItsFloorClosesTheSheet)
{
    QObject *sheet = openSheet();
    // The floor follows the sheet's scale. At 0.85 it would be 51, making the short drag 49 and
    // the closing one 57.
    const double floor = 60 * sheet->property("scale_").toDouble();
    const double rest = sheet->property("restingY").toDouble();
    const auto atRest = [&] { return std::abs(sheet->property("y").toDouble() - rest) < 0.5; };
    // The drags start halfway across the window and 20 below the resting sheet's upper edge, so
    // that they take hold of its top strip.
    const QPointF strip(journey.window()->width() / 2.0, rest + 20);
    // Up never lifts it, a drag of the floor slides it back, a little more closes it.
    journey.drag(strip, strip - QPointF(0, 80));
    EXPECT_TRUE(journey.waitFor(atRest));
    journey.drag(strip, strip + QPointF(0, floor - 2));
    // Closing takes time, so a sheet that had wrongly begun to close would still be found if the
    // check came at once.
    journey.wait(500);
    EXPECT_EQ(this->sheet(), sheet);
    EXPECT_TRUE(journey.waitFor(atRest));
    QPointer<QObject> gone = sheet;
    journey.drag(strip, strip + QPointF(0, floor + 6));
    EXPECT_TRUE(journey.waitFor([&] { return gone.isNull(); }));
    // And it opens again, once.
    openSheet();
    // Requests the sheet a second time while it is open, without the drawer. The count by object
    // name shows that no second one is made.
    Q_EMIT journey.shell().sheetRequested("databaseBackup");
    journey.wait(600);
    EXPECT_EQ(journey.shell().view()->findChildren<QObject *>("databaseBackupSheet").size(), 1);
}

TEST_F(BackupJourney, ARestoreThatCannotBeUndoneShowsTheRecoveryUntilTheRetryOpensADatabase)
{
    addProject(u"کابینت آشپزخانه"_s);
    QTemporaryDir kept;
    const QString previous = kept.filePath(u"previous.db"_s);
    // A copy of the present content outside the live folder, which survives the failed restore and
    // serves to repair it further down.
    DbTransaction::getInstance().snapshotTo(previous);
    const QString besideLive = QFileInfo(DbTransaction::liveFile()).dir().filePath(DatabaseBackupService::PreviousName);
    // The new file is in place when the restore breaks, and the previous content cannot be put back.
    journey.shell().backup()->setStepHook([&](DatabaseBackupService::Step step) {
        // The hook hears of other steps too and lets them pass. Here the file must be removed
        // before the throw, so that the rollback finds nothing to put back.
        if (step == DatabaseBackupService::Step::LiveReplaced) {
            QFile::remove(besideLive);
            throw Failure("broken");
        }
    });

    QObject *sheet = openSheet();
    journey.click(journey.item("databaseBackupSave"));
    ASSERT_TRUE(journey.waitFor([&] { return !journey.shell().backup()->isBusy(); }));
    journey.click(journey.item("databaseBackupBrowse"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "list"; }));
    journey.wait(400);
    journey.click(journey.item("databaseBackupFile"));
    ASSERT_TRUE(journey.waitFor([&] { return view(sheet) == "confirm"; }));
    journey.wait(400);
    journey.click(journey.item("databaseBackupConfirm"));

    QQuickItem *retry = journey.item("databaseRecoveryRetry");
    ASSERT_TRUE(retry);
    EXPECT_EQ(journey.item("databaseRecoveryText")->property("text").toString(), I18n::t("backup.recoveryError"));
    EXPECT_FALSE(journey.find("homeScreen"));
    // While the recovery is on show the service still counts as reloading, unlike after the
    // completed restore in the first test.
    EXPECT_TRUE(journey.shell().backup()->isReloading());
    journey.screenshot("backup-recovery");

    // Still nothing to put back: the view stays.
    journey.click(retry);
    journey.wait(200);
    EXPECT_TRUE(journey.find("databaseRecoveryRetry"));
    EXPECT_FALSE(journey.find("homeScreen"));

    // QFile::copy refuses to overwrite, so its success also shows that the first retry left no
    // file in this place.
    ASSERT_TRUE(QFile::copy(previous, besideLive));
    journey.click(retry);
    ASSERT_TRUE(journey.item("homeScreen"));
    EXPECT_FALSE(journey.find("databaseRecovery"));
    EXPECT_FALSE(journey.shell().backup()->isBusy());
    EXPECT_TRUE(journey.waitFor([&] { return cards() == QStringList{u"کابینت آشپزخانه"_s}; }));
}

TEST_F(BackupJourney, AnEditInProgressIsInTheBackup)
{
    DbTransaction &db = DbTransaction::getInstance();
    addProject(u"کابینت آشپزخانه"_s);
    // The editor works on the project named by these static values, so they are set before the
    // event that opens it.
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = u"کابینت آشپزخانه"_s;
    journey.shell().dispatch(u"newProject"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    ASSERT_TRUE(journey.item(u"newProjectScreen"_s));
    journey.wait(700);
    journey.click(journey.item(u"addRowButton"_s));
    // Typed, neither ended with Enter nor left.
    journey.type(u"۶۱۷"_s);
    // The field still has the focus, so the typed number has not been ended when the backup
    // begins.
    ASSERT_TRUE(journey.window()->activeFocusItem());

    openSheet();
    journey.click(journey.item("databaseBackupSave"));
    ASSERT_TRUE(journey.waitFor([&] { return !journey.shell().backup()->isBusy(); }));
    const QStringList saved = QDir(DatabaseBackupFiles::databaseFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(saved.size(), 1);
    // Opens the saved file as a database of its own, apart from the live instance, so that the
    // rows read below can come only from the backup.
    DbTransaction backup(DatabaseBackupFiles::databaseFolder() + u'/' + saved.first() + u"/tavrin.db"_s);
    QList<double> widths;
    for (const OrderDetailRow &row : backup.getOrderDetails(PubValue::PROJECT_ID).rows())
        widths << row.width;
    // The Persian digits typed above must arrive as the number 617. On failure the message tells
    // how many rows the backup held.
    EXPECT_TRUE(widths.contains(617)) << widths.size();
}
