/*
 * Tests snapshot, validation, restore and recovery of the database file with real SQLite files in
 * the fixture's folders. A restore passes through named steps, and a hook called at each lets a
 * test throw or end the process there. A marker file beside the live database says that a restore
 * is pending; while it exists, recovery puts the previous copy back. The tests therefore compare
 * the content of the live file, the marker and the previous copy after success, failure and a
 * kill.
 */
#include "BackupFixture.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "files/DatabaseBackupService.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <cstdlib>

using testing::ElementsAre;
using testing::ThrowsMessage;
using Step = DatabaseBackupService::Step;

namespace {

const char *const Invalid = "backup.invalidDatabase";
// Exit code that the hook ends the child process with. EXPECT_EXIT accepts no other, so a child
// that crashes or runs to its end fails the test.
constexpr int Killed = 7;

struct DatabaseBackupServiceTest : BackupFixture
{
    // Runs a statement on its own connection to the file, as another version of the program would have.
    static void exec(const QString &file, const QString &sql)
    {
        {
            // The inner block destroys the connection object and the queries before
            // removeDatabase, which Qt requires: a connection must not be removed while something
            // still uses it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edit");
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            // SQLite's driver runs one statement per exec, hence the split. Do not end the text
            // with a semicolon: the empty piece after it would be run as a query and fail. A
            // semicolon inside a string literal would be split as well.
            for (const QString &statement : sql.split(';')) {
                QSqlQuery query(db);
                ASSERT_TRUE(query.exec(statement)) << statement;
            }
        }
        QSqlDatabase::removeDatabase("edit");
    }

    QString writeMarker(const QByteArray &json)
    {
        AtomicFile::write(besideLive(DatabaseBackupService::MarkerName), json);
        return besideLive(DatabaseBackupService::MarkerName);
    }
};

// The value of the step is the index, so the names must stay in the order of the enum. They become
// part of the test names, where GoogleTest allows letters, digits and underscores.
std::string stepName(Step step)
{
    static const char *const names[]
        = {"Validated", "PreviousSaved", "MarkerWritten",           "LiveClosed",      "LiveReplaced",
           "Reopened",  "MarkerRemoved", "RollbackPreviousPutBack", "RollbackReopened"};
    return names[int(step)];
}

QByteArray sqliteHeader()
{
    // The size is given because the header's sixteenth byte is a zero, at which a plain conversion
    // from the literal would stop.
    return QByteArray("SQLite format 3\0", 16);
}

} // namespace

TEST_F(DatabaseBackupServiceTest, ValidationAcceptsOnlyAnIntactFileWithTheProgramsTablesAndNeverWritesToIt)
{
    const QString seed = makeDatabase("seed");
    // Alters a copy, so the seed stays intact for the other cases.
    const auto edited = [&](const QString &name, const QString &sql) {
        const QString path = makeFile(name, AtomicFile::read(seed));
        exec(path, sql);
        return path;
    };
    QByteArray damaged = AtomicFile::read(seed);
    // The replacement has the same 12 characters, so no offset in the file moves and the header
    // stays valid; just the stored schema text no longer parses.
    damaged.replace(damaged.indexOf("CREATE TABLE"), 12, "CREATE TABBY");

    // The two header cases sit on either side of SQLite's 100-byte file header: 16 + 83 = 99 and
    // 16 + 84 = 100. Both are refused, the second because nothing follows the header. The last
    // case renames through P, as SQLite compares table names without case and would take PRODUCTS
    // for a name already in use.
    const struct
    {
        const char *name;
        QString file;
        bool valid;
    } cases[] = {
        {"missing", outside.filePath("missing.db"), false},
        {"a folder", outside.path(), false},
        {"99 bytes with the header", makeFile("short.db", sqliteHeader() + QByteArray(83, 'x')), false},
        {"100 bytes with the header", makeFile("header.db", sqliteHeader() + QByteArray(84, 'x')), false},
        {"another header", makeFile("text.db", QByteArray(4096, 'x')), false},
        {"no fixed_right in Settings", edited("settings.db", "ALTER TABLE Settings DROP COLUMN fixed_right"), false},
        {"no Store", edited("store.db", "DROP TABLE Store"), false},
        {"a damaged schema", makeFile("damaged.db", damaged), false},
        {"the program's own file", seed, true},
        {"extra tables, no results or bookings",
         edited("extra.db", "CREATE TABLE Extra (x); DROP TABLE Order_results; DROP TABLE Inventory_operations"), true},
        {"table names in another case",
         edited("case.db", "ALTER TABLE Products RENAME TO P; ALTER TABLE P RENAME TO PRODUCTS"), true},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // The missing file and the folder have no bytes to compare.
        const QByteArray before = QFileInfo(test.file).isFile() ? AtomicFile::read(test.file) : QByteArray();
        if (test.valid) {
            EXPECT_NO_THROW(DatabaseBackupService::validate(test.file));
        } else {
            EXPECT_THAT([&] { DatabaseBackupService::validate(test.file); }, ThrowsMessage<Failure>(Invalid));
        }
        if (QFileInfo(test.file).isFile()) {
            EXPECT_EQ(AtomicFile::read(test.file), before);
        }
        // A journal beside the file would show that validation had opened it for writing.
        EXPECT_FALSE(QFileInfo::exists(test.file + "-journal"));
    }
}

TEST_F(DatabaseBackupServiceTest, ASnapshotIsACheckedCopyTakenOutsideATransaction)
{
    DbTransaction &db = DbTransaction::getInstance();
    const QString snapshot = DatabaseBackupService(db).createSnapshot();
    EXPECT_EQ(dump(snapshot), oldContent);
    EXPECT_TRUE(db.isOpen());
    DatabaseBackupService::removeSnapshot(snapshot);
    // The snapshot lies in a folder made for it, and removing the snapshot takes that folder
    // along.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(snapshot).absolutePath()));

    // Inside a transaction the content is not settled yet, so the service refuses instead of
    // copying it.
    db.transaction([&] {
        EXPECT_THAT([&] { DatabaseBackupService(db).createSnapshot(); }, ThrowsMessage<Failure>("backup.databaseBusy"));
    });
}

TEST_F(DatabaseBackupServiceTest, RestoreOpensTheBackupThroughTheUpgradeAndKeepsThePreviousContent)
{
    // A backup of an older version, without the tables that opening adds.
    const QString backup = makeDatabase("new");
    // Opening the restored database has to add this table again, which makes the upgrade part of
    // the restore.
    exec(backup, "DROP TABLE Order_results");
    const QByteArray backupBytes = AtomicFile::read(backup);
    int calls = 0;

    DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup, [&] {
        ++calls;
        // The callback runs before the previous copy is saved. The test with an invalid backup
        // shows that it also waits for validation, so a caller hears of a restore just when one
        // really begins.
        EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::PreviousName)));
    });

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(&restored, &DbTransaction::getInstance());
    EXPECT_TRUE(restored.isOpen());
    EXPECT_EQ(restored.dbFile(), QFileInfo(live).absoluteFilePath());
    ASSERT_TRUE(restored.getOrders().data);
    EXPECT_EQ(restored.getOrders().data->first().name, "new");
    EXPECT_FALSE(restored.getOrderResult(1).data);
    EXPECT_EQ(dump(besideLive(DatabaseBackupService::PreviousName)), oldContent);
    EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::MarkerName)));
    // The upgrade changes the live copy; the file that the user chose keeps its bytes.
    EXPECT_EQ(AtomicFile::read(backup), backupBytes);
}

TEST_F(DatabaseBackupServiceTest, AnInvalidBackupChangesNothing)
{
    DbTransaction &db = DbTransaction::getInstance();
    const QByteArray before = AtomicFile::read(live);
    bool called = false;
    // 500 bytes are longer than a database header, so the refusal comes from the content and not
    // from the length.
    const QString backup = makeFile("notes.db", QByteArray(500, 'n'));

    EXPECT_THAT([&] { DatabaseBackupService(db).restore(backup, [&] { called = true; }); },
                ThrowsMessage<Failure>(Invalid));

    EXPECT_FALSE(called);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(AtomicFile::read(live), before);
    EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::MarkerName)));
    EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::PreviousName)));
}

// A step that fails is undone: the old content is back, open in the shared instance, and nothing is pending.
struct FailedRestoreTest : DatabaseBackupServiceTest, testing::WithParamInterface<Step>
{
};

TEST_P(FailedRestoreTest, LeavesTheOldDatabaseOpen)
{
    const QString backup = makeDatabase("new");
    DatabaseBackupService service(DbTransaction::getInstance());
    // No capture is needed, as GetParam is static. The throw stands for a failure of the work at
    // that step.
    service.setStepHook([](Step step) {
        if (step == GetParam())
            throw Failure("broken");
    });

    EXPECT_THAT([&] { service.restore(backup); }, ThrowsMessage<Failure>("broken"));

    EXPECT_TRUE(DbTransaction::getInstance().isOpen());
    EXPECT_EQ(DbTransaction::getInstance().getOrders().data->first().name, "old");
    // Drops the shared instance first, so the dump shows what is in the file and not what an open
    // connection holds.
    DbTransaction::setInstance(nullptr);
    EXPECT_EQ(dump(live), oldContent);
    EXPECT_FALSE(DatabaseBackupService::restorePending(live));
}

// The two roll-back steps are left out, since they are reached only after another step has failed.
// Note MarkerRemoved: an exception there still brings the old content back, while a kill at the
// same step leaves the new one.
INSTANTIATE_TEST_SUITE_P(EveryStep, FailedRestoreTest,
                         testing::Values(Step::Validated, Step::PreviousSaved, Step::MarkerWritten, Step::LiveClosed,
                                         Step::LiveReplaced, Step::Reopened, Step::MarkerRemoved),
                         [](const auto &info) { return stepName(info.param); });

// The process ends at a step, or at a step of the roll-back after another one failed; the next start finds the old
// database or the new one, whole.
struct KilledRestoreTest : DatabaseBackupServiceTest
{
    struct Case
    {
        // Empty when nothing fails before the kill. An empty optional equals no step, so the hook
        // then never throws.
        std::optional<Step> failAt;
        Step killAt;
        const char *expected;
    };
};

struct KilledRestoreCases : KilledRestoreTest, testing::WithParamInterface<KilledRestoreTest::Case>
{
};

TEST_P(KilledRestoreCases, LeavesOneWholeDatabaseAtTheNextStart)
{
    const QString backup = makeDatabase("new");
    // Taken before the restore, as the reference for the case that ends with the new database.
    const QStringList newContent = dump(backup);
    // The fast style forks without starting the test program again, so the child goes on with the
    // files and the open instance prepared above.
    GTEST_FLAG_SET(death_test_style, "fast");

    EXPECT_EXIT(
        {
            DatabaseBackupService service(DbTransaction::getInstance());
            service.setStepHook([](Step step) {
                if (step == GetParam().failAt)
                    throw Failure("broken");
                // _Exit runs no destructors and no exit handlers, so neither a roll-back nor a
                // clean-up follows, just as when the system kills the process.
                if (step == GetParam().killAt)
                    std::_Exit(Killed);
            });
            try {
                // The exception of failAt is swallowed here. It leaves restore after the
                // roll-back, in which the hook should already have ended the child; if not, the
                // block ends normally and EXPECT_EXIT reports it.
                service.restore(backup);
            } catch (const Failure &) {
            }
        },
        testing::ExitedWithCode(Killed), "");

    // Runs in the parent, which plays the next start of the program on the files that the child
    // left behind.
    DatabaseBackupService::recoverInterruptedRestore(live);
    EXPECT_NO_THROW(DatabaseBackupService::validate(live));
    // The work folder of the killed restore, with its copies, is gone; the previous copy stays for the next restore.
    QStringList beside
        = QFileInfo(live).absoluteDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    beside.removeAll(DatabaseBackupService::PreviousName);
    EXPECT_EQ(beside, QStringList{"tavrin.db"});
    EXPECT_EQ(dump(live), QString(GetParam().expected) == "new" ? newContent : oldContent);
    EXPECT_FALSE(DatabaseBackupService::restorePending(live));
    EXPECT_EQ(DbTransaction::getInstance().getOrders().data->first().name, GetParam().expected);
}

// Removing the marker is the point of no return. At Reopened the new database is already in place
// and open, but the marker still exists, so the next start goes back to the old one; one step
// later the new one stays.
INSTANTIATE_TEST_SUITE_P(EveryStep, KilledRestoreCases,
                         testing::Values(KilledRestoreTest::Case{{}, Step::Validated, "old"},
                                         KilledRestoreTest::Case{{}, Step::PreviousSaved, "old"},
                                         KilledRestoreTest::Case{{}, Step::MarkerWritten, "old"},
                                         KilledRestoreTest::Case{{}, Step::LiveClosed, "old"},
                                         KilledRestoreTest::Case{{}, Step::LiveReplaced, "old"},
                                         KilledRestoreTest::Case{{}, Step::Reopened, "old"},
                                         KilledRestoreTest::Case{{}, Step::MarkerRemoved, "new"},
                                         KilledRestoreTest::Case{Step::LiveReplaced, Step::RollbackPreviousPutBack,
                                                                 "old"},
                                         KilledRestoreTest::Case{Step::Reopened, Step::RollbackReopened, "old"}),
                         [](const auto &info) {
                             // Gives names such as FailedAtReopenedKilledAtRollbackReopened, or
                             // KilledAtValidated where nothing fails first.
                             const auto &test = info.param;
                             return (test.failAt ? "FailedAt" + stepName(*test.failAt) : std::string()) + "KilledAt"
                                 + stepName(test.killAt);
                         });

TEST_F(DatabaseBackupServiceTest, TheReplayPutsThePreviousCopyBackOnlyUnderAMarkerThatNamesIt)
{
    const QString previous = besideLive(DatabaseBackupService::PreviousName);
    const QJsonObject names{{"database", "tavrin.db"}, {"previous", "restore-previous.db"}};
    const QByteArray good = QJsonDocument(names).toJson(QJsonDocument::Compact);
    // Spaces after the object are valid JSON, so the markers of 4096 and 4097 bytes differ in
    // length alone and show that the limit includes 4096.
    const auto padded = [&](qsizetype size) { return good + QByteArray(size - good.size(), ' '); };

    const struct
    {
        const char *name;
        QByteArray marker;
        // False writes 200 bytes that are no database as the previous copy, under a marker that is
        // itself correct.
        bool previousValid;
        bool replayed;
    } cases[] = {
        {"a marker of 4096 bytes", padded(4096), true, true},
        {"a marker of 4097 bytes", padded(4097), true, false},
        {"another live file", R"({"database": "other.db", "previous": "restore-previous.db"})", true, false},
        {"another previous copy", R"({"database": "tavrin.db", "previous": "../tavrin.db"})", true, false},
        {"no JSON", "{", true, false},
        {"an invalid previous copy", good, false, false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts again from the new content in the live file, since a replay in an
        // earlier case has changed it.
        AtomicFile::write(live, AtomicFile::read(makeDatabase("new")));
        AtomicFile::write(previous, test.previousValid ? AtomicFile::read(oldFile) : QByteArray(200, 'x'));
        // SQLite would take a journal of this name for the live file's own and might roll it back
        // into the replaced content, so a replay has to remove it too.
        AtomicFile::write(live + "-journal", "stale");
        const QByteArray before = AtomicFile::read(live);
        const QString marker = writeMarker(test.marker);

        if (test.replayed) {
            DatabaseBackupService::recoverInterruptedRestore(live);
            EXPECT_EQ(dump(live), oldContent);
            EXPECT_FALSE(QFileInfo::exists(marker));
            EXPECT_FALSE(QFileInfo::exists(live + "-journal"));
            EXPECT_TRUE(QFileInfo::exists(previous));
        } else {
            // A marker or copy that does not fit stops recovery with an error. Nothing is changed
            // and the marker stays, so the restore still counts as pending.
            EXPECT_THAT([&] { DatabaseBackupService::recoverInterruptedRestore(live); },
                        ThrowsMessage<Failure>("backup.recoveryError"));
            EXPECT_EQ(AtomicFile::read(live), before);
            EXPECT_TRUE(QFileInfo::exists(marker));
            EXPECT_TRUE(DatabaseBackupService::restorePending(live));
        }
        // After a refusal the marker is still there; without this the recovery after the loop
        // would fail as well.
        QFile::remove(marker);
    }
    // Without a marker there is nothing to replay, even though a previous copy lies beside the
    // live file.
    EXPECT_NO_THROW(DatabaseBackupService::recoverInterruptedRestore(live));
}

TEST_F(DatabaseBackupServiceTest, ReopeningTheSharedInstanceReplaysAPendingRestoreFirst)
{
    DbTransaction &open = DbTransaction::getInstance();
    // With nothing pending, the instance already open is returned.
    EXPECT_EQ(&DatabaseBackupService::reopenShared(), &open);

    // A third content, neither old nor new, proves that the order read below comes from the
    // previous copy.
    AtomicFile::write(besideLive(DatabaseBackupService::PreviousName), AtomicFile::read(makeDatabase("previous")));
    writeMarker(R"({"database": "tavrin.db", "previous": "restore-previous.db"})");
    DbTransaction &reopened = DatabaseBackupService::reopenShared();

    EXPECT_TRUE(reopened.isOpen());
    EXPECT_EQ(reopened.getOrders().data->first().name, "previous");
    EXPECT_FALSE(DatabaseBackupService::restorePending(live));
}
