/*
 * Runs the backup controller through restores, recovery, saving and listing, and checks what it
 * tells the shell and in which order. The fixture turns signals into lines in one list, while a
 * step hook throws at chosen points to make a restore fail. After a failure the tests look at the
 * live file or the restore marker as well. Signals arrive before the call returns, so no test here
 * waits on the event loop.
 */
#include "BackupFixture.h"

#include "backup/DatabaseBackupController.h"
#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include <QFileInfo>

using testing::ElementsAre;
using Step = DatabaseBackupService::Step;

namespace {

// Records what the shell is told, in order.
struct DatabaseBackupControllerTest : BackupFixture
{
    DatabaseBackupControllerTest()
    {
        QObject::connect(&controller, &DatabaseBackupController::message,
                         [this](const QString &text) { said << "message " + text; });
        QObject::connect(&controller, &DatabaseBackupController::backupsListed,
                         [this](const QVariantList &entries, const QString &) {
                             // Drops the first folder, whose name depends on the time of the run:
                             // "2024-12-20_14-05/tavrin.db" is noted as "tavrin.db".
                             for (const QVariant &entry : entries)
                                 said << "listed " + entry.value<BackupEntry>().path.section('/', 1);
                         });
        QObject::connect(&controller, &DatabaseBackupController::teardownRequested, [this] {
            said << "teardown";
            // The screens go while the database they used is still the old one.
            EXPECT_EQ(DbTransaction::getInstance().getOrders().data->first().name, "old");
        });
        // By now the controller must be idle again and the chosen project cleared, since an id may
        // mean another project in the new database. This is checked after a rolled-back restore as
        // well.
        QObject::connect(&controller, &DatabaseBackupController::reloadRequested, [this] {
            said << "reload " + DbTransaction::getInstance().getOrders().data->first().name;
            EXPECT_EQ(PubValue::PROJECT_ID, 0);
            EXPECT_FALSE(controller.isBusy());
            EXPECT_FALSE(controller.isReloading());
        });
        QObject::connect(&controller, &DatabaseBackupController::recoveryNeeded, [this] { said << "recovery"; });
        // Set to something, so that finding them cleared later proves the restore did it.
        PubValue::PROJECT_ID = 4;
        PubValue::JSON = QJsonObject{{"Pages", 1}};
    }

    void breakAt(std::initializer_list<Step> steps)
    {
        // The hook outlives this call, so it holds a copy of the steps; an initializer_list
        // doesn't own them. An empty list gives a hook that never throws and replaces the one
        // before.
        const QList<Step> broken(steps);
        controller.setStepHook([broken](Step step) {
            if (broken.contains(step))
                throw Failure("broken");
        });
    }

    DatabaseBackupController controller;
    QStringList said;
};

} // namespace

TEST_F(DatabaseBackupControllerTest, ARestoreTearsTheScreensDownAndBuildsThemAgainOnTheNewDatabase)
{
    controller.restoreBackup(makeDatabase("new"));

    EXPECT_THAT(said, ElementsAre("teardown", "reload new", "message " + I18n::t("backup.restored")));
    EXPECT_FALSE(PubValue::JSON);
}

TEST_F(DatabaseBackupControllerTest, AFailedRestoreKeepsOrRebuildsTheOldScreens)
{
    // An invalid backup is refused while the screens still stand, so a message is all that's told.
    // The other two fail once the live file is replaced: the screens are gone and have to be
    // rebuilt, on the old database even when a step of the roll-back throws too.
    const struct
    {
        const char *name;
        std::function<QString()> backup;
        std::initializer_list<Step> broken;
        QStringList expected;
    } cases[] = {
        {"an invalid backup",
         [&] { return makeFile("x.db", QByteArray(300, 'x')); },
         {},
         {"message " + I18n::t("backup.invalidDatabase")}},
        {"a failed replacement",
         [&] { return makeDatabase("new"); },
         {Step::LiveReplaced},
         {"teardown", "reload old", "message " + I18n::t("backup.restoreError")}},
        {"a failed roll-back too",
         [&] { return makeDatabase("new"); },
         {Step::LiveReplaced, Step::RollbackReopened},
         {"teardown", "reload old", "message " + I18n::t("backup.restoreError")}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        said.clear();
        breakAt(test.broken);
        controller.restoreBackup(test.backup());
        EXPECT_EQ(said, test.expected);
        EXPECT_FALSE(controller.isBusy());
        EXPECT_FALSE(DatabaseBackupService::restorePending(live));
        EXPECT_EQ(projects(live), QStringList{"old"});
    }
}

TEST_F(DatabaseBackupControllerTest, TheRecoveryViewStaysUntilADatabaseCanBeOpenedWithoutARestorePending)
{
    // Nothing can put the previous content back: it is gone, and the marker stays.
    controller.setStepHook([&](Step step) {
        if (step == Step::LiveReplaced) {
            QFile::remove(besideLive(DatabaseBackupService::PreviousName));
            throw Failure("broken");
        }
    });
    controller.restoreBackup(makeDatabase("new"));

    EXPECT_THAT(said, ElementsAre("teardown", "recovery"));
    EXPECT_TRUE(controller.isBusy());
    EXPECT_TRUE(controller.isReloading());
    EXPECT_TRUE(DatabaseBackupService::restorePending(live));

    // Together these two calls add one "recovery" and no teardown: while the marker stands,
    // another backup isn't taken up and recover() reports failure.
    controller.restoreBackup(makeDatabase("other"));
    EXPECT_FALSE(controller.recover());
    EXPECT_THAT(said, ElementsAre("teardown", "recovery", "recovery"));

    // With the previous content back under the name the roll-back looks for, the same call
    // succeeds and the screens return.
    AtomicFile::write(besideLive(DatabaseBackupService::PreviousName), AtomicFile::read(oldFile));
    EXPECT_TRUE(controller.recover());
    EXPECT_THAT(said, ElementsAre("teardown", "recovery", "recovery", "reload old"));
}

TEST_F(DatabaseBackupControllerTest, ABackupIsSavedThenListedAndItsSnapshotRemoved)
{
    controller.saveBackup();
    ASSERT_EQ(said.size(), 1);
    // The path follows the first line break, wrapped in invisible direction marks and word joiners
    // that would keep it from naming a real file. Formatting the stripped path again must give the
    // whole message.
    const QString saved
        = said.first().section('\n', 1).remove(QChar(0x202A)).remove(QChar(0x202C)).remove(QChar(0x2060));
    EXPECT_EQ(said.first(), "message " + I18n::format("backup.saved", {{"path", I18n::path(saved)}}));
    EXPECT_EQ(projects(saved), QStringList{"old"});
    EXPECT_EQ(QFileInfo(saved).fileName(), "tavrin.db");

    controller.browseBackups();
    EXPECT_THAT(said.mid(1), ElementsAre("listed tavrin.db"));
    EXPECT_FALSE(controller.isBusy());
}

TEST_F(DatabaseBackupControllerTest, NoBackupsAndABusyDatabaseAreToldAsSuch)
{
    controller.browseBackups();
    // A save asked for inside an open transaction is refused, and neither call may leave the
    // backups' folder behind.
    DbTransaction::getInstance().transaction([&] { controller.saveBackup(); });
    EXPECT_THAT(said, ElementsAre("message " + I18n::t("backup.notFound"), "message " + I18n::t("backup.saveError")));
    EXPECT_FALSE(QFileInfo::exists(DatabaseBackupFiles::databaseFolder()));
}

namespace {

QStringList s_logged;

// Qt takes a plain function here, which can't capture, so the lines go to a namespace variable.
// Nothing is passed on, so the former handler has to be put back after each restore.
void keepLine(QtMsgType, const QMessageLogContext &, const QString &line)
{
    s_logged << line;
}

} // namespace

TEST_F(DatabaseBackupControllerTest, AFailedRestoreLogsTheFaultsNameAndNumberNotItsMessage)
{
    const struct
    {
        const char *name;
        std::function<void()> fault;
        const char *line;
    } cases[] = {
        {"a file that could not be written", [] { throw Failure("/home/me/tavrin.db: no space", "FileError", 5); },
         "[DatabaseBackup] restore failed: FileError #5"},
        {"a fault of the engine", [] { throw Failure("database disk image is malformed", "SqlError", 11); },
         "[DatabaseBackup] restore failed: SqlError #11"},
        {"a refusal of the program's own", [] { throw Failure("backup.databaseBusy"); },
         "[DatabaseBackup] restore failed: Failure #0"},
        {"any other fault", [] { throw std::runtime_error("out of order"); },
         "[DatabaseBackup] restore failed: Error #0"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        controller.setStepHook([&](Step step) {
            if (step == Step::LiveReplaced)
                test.fault();
        });
        s_logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);
        controller.restoreBackup(makeDatabase("new"));
        qInstallMessageHandler(previous);
        EXPECT_TRUE(s_logged.contains(QString::fromUtf8(test.line))) << s_logged.join('\n').toStdString();
        // Whatever was thrown, the old content is back, which also gives the next row its starting
        // point.
        EXPECT_EQ(projects(live), QStringList{"old"});
    }
}
