/*
 * Exercises the backup and restore of an SQLite database: it makes small files, spoils or edits
 * them with SQL or raw bytes, hands them to DatabaseBackupService and compares what lies on disk
 * afterwards. The fixture supplies the live file, an outside folder for backups, and dump(), whose
 * lists are compared to tell whether content changed. A restore passes through named steps, and a
 * hook on these steps lets tests fail it or end the process at a chosen one. The shared
 * DbTransaction instance is state that outlives a single restore, so loops over cases put the old
 * content back before the next turn, and some tests set the instance to null before reading the
 * live file. Later tests feed in oversized, mistyped or out-of-range values and then drive the
 * home screen's controller over what was accepted.
 */
#include "BackupFixture.h"
#include "support/LogLines.h"

#include "backup/DatabaseBackupContent.h"
#include "backup/DatabaseBackupService.h"
#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "data/ProductCatalogMigration.h"
#include "home/HomeController.h"
#include "state/PubValue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlQuery>
#include <cstdlib>

using testing::ElementsAre;
using testing::ThrowsMessage;
using Step = DatabaseBackupService::Step;

namespace {

// The one message with which validation, restore and the content copy refuse a backup; a test that
// expects it also shows that nothing else went wrong on the way, since another failure would carry
// another text.
const char *const Invalid = "backup.invalidDatabase";
// The exit code of a child process that ended inside the step hook. It differs from 0 and 1, the
// usual results of a finished run, so that a child which never got to its step is not mistaken for
// a killed one.
constexpr int Killed = 7;

// Adds to the fixture the three things that the tests repeat: editing a file by SQL behind the
// service's back, expecting a refusal that leaves the content alone, and placing a restore marker
// beside the live file.
struct DatabaseBackupServiceTest : BackupFixture
{
    // Runs a statement on its own connection to the file, as another version of the program would have.
    static void exec(const QString &file, const QString &sql) { exec(file, sql.split(';')); }
    // Takes statements that are already separate. The overload above cuts its text at each
    // semicolon, which would tear a trigger body such as BEGIN DELETE FROM Orders; END into two
    // broken statements, so triggers come through here.
    static void exec(const QString &file, const QStringList &statements)
    {
        {
            // The inner block ends the life of the query and of the connection handle before
            // removeDatabase is called. Qt warns that a connection is still in use when it is
            // removed while handles to it exist.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edit");
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                ASSERT_TRUE(query.exec(statement)) << statement;
            }
        }
        QSqlDatabase::removeDatabase("edit");
    }

    // A refused backup leaves the live file as it was.
    void expectRefused(const QString &backup)
    {
        // Content is compared through dump rather than as bytes, so the check is on what the
        // database holds and not on how its pages are laid out.
        const QStringList before = dump(live);
        EXPECT_THAT([&] { DatabaseBackupService(DbTransaction::getInstance()).restore(backup); },
                    ThrowsMessage<Failure>(Invalid));
        EXPECT_EQ(dump(live), before);
    }

    // Returns the marker's path, so that a caller can look whether a replay took the marker away.
    // The JSON is written as given, which lets tests place broken or oversized markers too.
    QString writeMarker(const QByteArray &json)
    {
        AtomicFile::write(besideLive(DatabaseBackupService::MarkerName), json);
        return besideLive(DatabaseBackupService::MarkerName);
    }
};

// Gives a step the name that appears in the names of the parameterized tests. The table is indexed
// by the enum's number, so its order must follow the declaration of Step: a step inserted there
// without a name here shifts the names after it, and the last step would read past the end.
std::string stepName(Step step)
{
    static const char *const names[]
        = {"Validated", "PreviousSaved", "MarkerWritten",           "LiveClosed",      "LiveReplaced",
           "Reopened",  "MarkerRemoved", "RollbackPreviousPutBack", "RollbackReopened"};
    return names[int(step)];
}

QByteArray sqliteHeader()
{
    // The length is passed because the header ends in a zero byte that belongs to it: 15 letters
    // and the zero make 16 bytes. Built from the literal alone, the array would stop before the
    // zero and hold 15.
    return QByteArray("SQLite format 3\0", 16);
}

} // namespace

// Runs validation over a table of files, from a missing path to the program's own file, and after
// each call looks at the bytes on disk and for a journal, as a validation that wrote anything
// would leave one of these changed.
TEST_F(DatabaseBackupServiceTest, ValidationAcceptsOnlyAnIntactFileWithTheProgramsTablesAndNeverWritesToIt)
{
    const QString seed = makeDatabase("seed");
    // Makes a fresh copy of the seed for each edit, so that the cases do not pile up on each other
    // and the seed itself stays as the program made it.
    const auto edited = [&](const QString &name, const QString &sql) {
        const QString path = makeFile(name, AtomicFile::read(seed));
        exec(path, sql);
        return path;
    };
    QByteArray damaged = AtomicFile::read(seed);
    // SQLite keeps the CREATE statements as text inside the file. The replacement is also 12 bytes
    // long, so every offset in the page stays right and the statement that no longer parses is the
    // sole damage.
    damaged.replace(damaged.indexOf("CREATE TABLE"), 12, "CREATE TABBY");

    // The short files are counted out around SQLite's file header of 100 bytes: 16 + 83 gives 99,
    // one too few, and 16 + 84 gives 100, a header with no schema behind it. The rename to another
    // case goes by way of P, as SQLite refuses a new name that differs from the present one in
    // case alone, taking it for a table that exists.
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
        // The missing file and the folder have no bytes to compare, so both the read here and the
        // comparison below are limited to regular files.
        const QByteArray before = QFileInfo(test.file).isFile() ? AtomicFile::read(test.file) : QByteArray();
        if (test.valid) {
            EXPECT_NO_THROW(DatabaseBackupService::validate(test.file));
        } else {
            EXPECT_THAT([&] { DatabaseBackupService::validate(test.file); }, ThrowsMessage<Failure>(Invalid));
        }
        if (QFileInfo(test.file).isFile()) {
            EXPECT_EQ(AtomicFile::read(test.file), before);
        }
        // SQLite puts a rollback journal beside a file that it writes to, so one left here would
        // betray a write even if the bytes came out the same.
        EXPECT_FALSE(QFileInfo::exists(test.file + "-journal"));
    }
}

// Follows a snapshot from creation to removal, then asks for one while a transaction is open,
// where the copy would be taken in the middle of a change.
TEST_F(DatabaseBackupServiceTest, ASnapshotIsACheckedCopyTakenOutsideATransaction)
{
    DbTransaction &db = DbTransaction::getInstance();
    const QString snapshot = DatabaseBackupService(db).createSnapshot();
    EXPECT_EQ(dump(snapshot), oldContent);
    EXPECT_TRUE(db.isOpen());
    DatabaseBackupService::removeSnapshot(snapshot);
    // Removal takes the folder along with the file, so a snapshot has to stand in a folder of its
    // own.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(snapshot).absolutePath()));

    // The expectation catches the refusal inside the lambda. The transaction therefore sees no
    // exception and ends in the ordinary way.
    db.transaction([&] {
        EXPECT_THAT([&] { DatabaseBackupService(db).createSnapshot(); }, ThrowsMessage<Failure>("backup.databaseBusy"));
    });
}

// Drops a table that opening the database adds, restores the file and looks at both ends: the live
// database has the table again, and the backup has kept its bytes, so the upgrade ran on a copy.
TEST_F(DatabaseBackupServiceTest, RestoreOpensTheBackupThroughTheUpgradeAndKeepsThePreviousContent)
{
    // A backup of an older version, without the tables that opening adds.
    const QString backup = makeDatabase("new");
    exec(backup, "DROP TABLE Order_results");
    const QByteArray backupBytes = AtomicFile::read(backup);
    int calls = 0;

    // The callback runs after the backup has been accepted and before the previous content is set
    // aside, which is why the previous copy must not exist yet when it is called.
    DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup, [&] {
        ++calls;
        EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::PreviousName)));
    });

    EXPECT_EQ(calls, 1);
    // The reference that restore returns is the shared instance itself. Callers that ask for the
    // instance after the restore therefore work on the restored file.
    EXPECT_EQ(&restored, &DbTransaction::getInstance());
    EXPECT_TRUE(restored.isOpen());
    EXPECT_EQ(restored.dbFile(), QFileInfo(live).absoluteFilePath());
    // Asserted and not merely expected, because the next line dereferences the data and would
    // crash the whole run if there were none.
    ASSERT_TRUE(restored.getOrders().data);
    EXPECT_EQ(restored.getOrders().data->first().name, "new");
    EXPECT_FALSE(restored.getOrderResult(1).data);
    EXPECT_EQ(dump(besideLive(DatabaseBackupService::PreviousName)), oldContent);
    EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::MarkerName)));
    EXPECT_EQ(AtomicFile::read(backup), backupBytes);
}

// 500 letters have no SQLite header, so the refusal comes at validation. The callback has not run,
// and neither a marker nor a previous copy appears, which places the refusal before the first
// change on disk.
TEST_F(DatabaseBackupServiceTest, AnInvalidBackupChangesNothing)
{
    DbTransaction &db = DbTransaction::getInstance();
    const QByteArray before = AtomicFile::read(live);
    bool called = false;
    const QString backup = makeFile("notes.db", QByteArray(500, 'n'));

    EXPECT_THAT([&] { DatabaseBackupService(db).restore(backup, [&] { called = true; }); },
                ThrowsMessage<Failure>(Invalid));

    EXPECT_FALSE(called);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(AtomicFile::read(live), before);
    EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::MarkerName)));
    EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::PreviousName)));
}

namespace {

// The schema of a file, read without writing.
QStringList schemaOf(const QString &file)
{
    // Lists type, name and CREATE text of each entry, sorted by name so that the order of creation
    // does not matter. The texts must agree letter by letter, so two files are equal here when
    // their objects were defined by the same statements.
    QStringList schema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema");
        db.setDatabaseName(file);
        // The option must be set before open() to have an effect. Opened for reading alone, the
        // file cannot be created or changed by the look at its schema.
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        while (query.next())
            schema << query.value(0).toString() + ' ' + query.value(1).toString() + ' ' + query.value(2).toString();
    }
    QSqlDatabase::removeDatabase("schema");
    return schema;
}

} // namespace

// Fills a backup with objects and columns foreign to the program and shows that the restored file
// has the schema of a newly made one, with just the rows that belong in it.
TEST_F(DatabaseBackupServiceTest, ARestoreTakesOnlyTheRowsOfTheProgramsOwnTables)
{
    // What a database tool, or someone who wishes the workshop ill, may leave in a backup.
    const QString backup = makeDatabase("new");
    // Each addition probes another way in: a view, a table with a row, a column and an index on a
    // known table, and a known table redefined with a default of its own.
    exec(backup,
         "CREATE VIEW everything AS SELECT * FROM Orders; CREATE TABLE Extra (x); INSERT INTO Extra VALUES (1);"
         "ALTER TABLE Orders ADD COLUMN note TEXT; CREATE INDEX byName ON Orders (name);"
         "DROP TABLE Order_results;"
         "CREATE TABLE Order_results (orderId INTEGER PRIMARY KEY, result TEXT, status TEXT DEFAULT 'x');"
         "INSERT INTO Order_results (orderId, result) VALUES (1, 'elsewhere')");
    // Given as a list because of the semicolon inside the trigger's body.
    exec(backup, QStringList{"CREATE TRIGGER wipe AFTER INSERT ON Order_details BEGIN DELETE FROM Orders; END"});

    DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup);

    EXPECT_EQ(schemaOf(live), schemaOf(makeDatabase("fresh")));
    ASSERT_TRUE(restored.getOrderResult(1).data);
    // The default 'x' was stored in the row when the row was inserted without a status. It arrives
    // as data, then, though the table definition that supplied it does not.
    EXPECT_EQ(restored.getOrderResult(1).data->first().status, "x");
    // Adding a piece is what would have set off the trigger and emptied Orders. The project that
    // is still listed afterwards shows that the trigger did not come along.
    OrderDetailRow piece;
    piece.orderId = 1;
    piece.productId = 1;
    restored.addOrderDetails(piece);
    EXPECT_EQ(projects(live), QStringList{"new"});
}

// A table rebuilt without its constraints can hold rows that the program's own definition forbids.
// Such a row has to refuse the backup as a whole, before the callback runs and before a marker is
// written.
TEST_F(DatabaseBackupServiceTest, ARestoreRefusesRowsThatDoNotFitTheProgramsTables)
{
    // The first two cases redefine a table without types or constraints so that SQLite lets a NULL
    // in. The third offers the right name and a row, but as a view instead of a table.
    const struct
    {
        const char *name;
        const char *sql;
    } cases[] = {
        {"a result without a status",
         "DROP TABLE Order_results; CREATE TABLE Order_results (orderId, status);"
         "INSERT INTO Order_results VALUES (1, NULL)"},
        {"stock without a label",
         "DROP TABLE Store; CREATE TABLE Store (id, width, height, count, productId, label);"
         "INSERT INTO Store VALUES (1, 100, 50, 1, 1, NULL)"},
        {"bookings that are a view",
         "DROP TABLE Inventory_operations;"
         "CREATE VIEW Inventory_operations AS SELECT 1 AS operationId"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString backup = makeDatabase("new");
        exec(backup, test.sql);
        bool called = false;

        EXPECT_THAT(
            [&] { DatabaseBackupService(DbTransaction::getInstance()).restore(backup, [&] { called = true; }); },
            ThrowsMessage<Failure>(Invalid));

        EXPECT_FALSE(called);
        // The shared instance still answers with the old project after a refusal, so the next case
        // starts from the same live database and none has to be put back.
        EXPECT_EQ(DbTransaction::getInstance().getOrders().data->first().name, "old");
        EXPECT_FALSE(QFileInfo::exists(besideLive(DatabaseBackupService::MarkerName)));
    }
    DbTransaction::setInstance(nullptr);
    EXPECT_EQ(dump(live), oldContent);
}

// Takes away what later versions added, and so makes the upgrade supply every piece of it in a
// single restore.
TEST_F(DatabaseBackupServiceTest, ABackupOfTheFirstVersionRestoresThroughEveryUpgrade)
{
    // As the first versions wrote it: none of the tables, columns and index that later ones add, no catalogue update.
    const QString backup = makeDatabase("first");
    exec(backup,
         "DROP TABLE Order_results; DROP TABLE Inventory_operations; DROP TABLE Application_migrations;"
         "DROP INDEX Order_details_orderId; DELETE FROM Products WHERE id > 11;"
         "ALTER TABLE Store DROP COLUMN priority; ALTER TABLE Store DROP COLUMN trimTop;"
         "ALTER TABLE Store DROP COLUMN trimBottom; ALTER TABLE Store DROP COLUMN trimLeft;"
         "ALTER TABLE Store DROP COLUMN trimRight; ALTER TABLE Store DROP COLUMN type;"
         "ALTER TABLE Store DROP COLUMN label; ALTER TABLE Order_details DROP COLUMN edgeTop;"
         "ALTER TABLE Order_details DROP COLUMN edgeBottom; ALTER TABLE Order_details DROP COLUMN edgeLeft;"
         "ALTER TABLE Order_details DROP COLUMN edgeRight; ALTER TABLE Order_details DROP COLUMN edgeSize;"
         "INSERT INTO Store (width, height, count, productId) VALUES (100, 50, 2, 1), (90, 40, 1, 1);"
         "INSERT INTO Order_details (count, width, height, label, isEnable, isSheet, orderId, productId,"
         " typeRotate) VALUES (2, 60, 40, 'door', 1, 0, 1, 1, 0)");
    // Nor did they count the ids that they handed out.
    exec(backup,
         "CREATE TABLE Counted (id INTEGER PRIMARY KEY, name TEXT, date TEXT, showLabel TEXT, typeOptimal INTEGER);"
         "INSERT INTO Counted SELECT * FROM Orders; DROP TABLE Orders; ALTER TABLE Counted RENAME TO Orders;"
         "DELETE FROM sqlite_sequence WHERE name = 'Orders'");

    DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup);

    EXPECT_EQ(schemaOf(live), schemaOf(makeDatabase("fresh")));
    EXPECT_EQ(restored.getOrders().data->first().name, "first");
    // The two rows were inserted without the dropped columns, so what they hold now comes from the
    // upgrade: type 1, an empty label, no trim, and priority 2 for the second row.
    const QList<StoreRow> stock = restored.loadStore(1).rows();
    ASSERT_EQ(stock.size(), 2);
    EXPECT_EQ(stock[0].type, 1);
    EXPECT_EQ(stock[1].priority, 2);
    EXPECT_EQ(stock[0].label, "");
    EXPECT_FALSE(stock[0].trimTop);
    const QList<OrderDetailRow> pieces = restored.getOrderDetails(1).rows();
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(pieces[0].label, "door");
    // The piece was stored without edge columns as well. The upgrade gives it an edge size of 2
    // and no edge at the top, while the label that it had is kept.
    EXPECT_EQ(pieces[0].edgeSize, 2);
    EXPECT_EQ(pieces[0].edgeTop, 0);
    // Products above id 11 were deleted along with the record of the catalogue update, so more
    // than 11 rows mean that the update ran again on opening.
    EXPECT_GT(restored.loadProducts().rows().size(), 11);
    EXPECT_FALSE(restored.getOrderResult(1).data);
    // Restored into this version's schema, the file counts ids from now on.
    restored.addOrder({0, "next", "1403/09/30", "None", 1});
    // The file has project 1, 'next' took 2, and 2 is deleted. With a counter the following
    // project gets 3; without one SQLite takes the largest id in use plus one and would hand out 2
    // a second time.
    restored.deleteOrder(restored.getLastOrderId());
    restored.addOrder({0, "after", "1403/09/30", "None", 1});
    EXPECT_EQ(restored.getLastOrderId(), 3);
}

// Compares complete dumps of the backup and the live file, so a column that the copy left out or
// converted would show, wherever it is.
TEST_F(DatabaseBackupServiceTest, ABackupOfThisVersionWithEveryTableFullComesBackRowForRow)
{
    // Every table and column holds rows, and the id counters stand above the ids in use, as deletions leave them.
    const QString backup = makeDatabase("full");
    // The last statements insert a project and a stock row and delete them again. Their ids are
    // used up, and the counters stay above the largest id that is left; a copy that rebuilt the
    // counters from the rows would set them too low.
    exec(
        backup,
        "INSERT INTO Settings VALUES (1, 2, 3, 4, 10, 0, 10, 0, 0.5, 0.3, 'MM', 'Manual', 'Auto', 0.25);"
        "INSERT INTO Products (name, price, isRotate, type, width, height) VALUES ('Oak', '1,200', 'false', 1, 280,"
        " 207);"
        "INSERT INTO Store (width, height, count, productId, priority, trimTop, trimBottom, trimLeft, trimRight, type,"
        " label) VALUES (280, 207, 3, 1, 2, 1, 1, 0.5, 0.5, 1, 'A1'), (600, 0, 4, 2, 1, NULL, NULL, NULL, NULL, 2, '');"
        "INSERT INTO Orders (name, date, showLabel, typeOptimal) VALUES ('bars', '1403/09/30', 'Components', 1);"
        "INSERT INTO Order_details (count, width, height, label, isEnable, isSheet, orderId, productId, typeRotate,"
        " edgeTop, edgeBottom, edgeLeft, edgeRight, edgeSize) VALUES (2, 60, 40, 'door', 1, 0, 1, 1, 3, 1, 0, 1, 0,"
        " 4), (5, 120, 0, '', 0, 0, 2, 2, 0, 0, 0, 0, 0, 2);"
        "INSERT INTO Order_results VALUES (1, 'optimized', '{\"Pages\":[]}', '{\"Pieces\":[]}', 81.5, 12,"
        " 1735000000000, '{\"operationId\":\"1-2\"}');"
        "INSERT INTO Inventory_operations VALUES ('1-2', 1, 1, 1735000000001);"
        "INSERT INTO Application_migrations VALUES ('later-v1', 1735000000002);"
        "INSERT INTO Orders (name) VALUES ('gone'); DELETE FROM Orders WHERE name = 'gone';"
        "INSERT INTO Store (width) VALUES (1); DELETE FROM Store WHERE width = 1");
    const QStringList content = dump(backup);
    // Makes sure that the dump reaches as far as the bookings. Two dumps that both left the table
    // out would be equal and prove nothing.
    ASSERT_TRUE(content.contains("table Inventory_operations"));

    DatabaseBackupService(DbTransaction::getInstance()).restore(backup);
    DbTransaction::setInstance(nullptr);

    EXPECT_EQ(dump(live), content);
}

// A step that fails is undone: the old content is back, open in the shared instance, and nothing is pending.
struct FailedRestoreTest : DatabaseBackupServiceTest, testing::WithParamInterface<Step>
{
};

// The hook throws at the step under test and restore has to undo what it did up to there, then
// hand on that same failure. This holds at MarkerRemoved too: a failure there still brings the old
// content back, whereas a process killed at that step keeps the new one.
TEST_P(FailedRestoreTest, LeavesTheOldDatabaseOpen)
{
    const QString backup = makeDatabase("new");
    DatabaseBackupService service(DbTransaction::getInstance());
    service.setStepHook([](Step step) {
        if (step == GetParam())
            throw Failure("broken");
    });

    EXPECT_THAT([&] { service.restore(backup); }, ThrowsMessage<Failure>("broken"));

    EXPECT_TRUE(DbTransaction::getInstance().isOpen());
    EXPECT_EQ(DbTransaction::getInstance().getOrders().data->first().name, "old");
    DbTransaction::setInstance(nullptr);
    // Read from the file after the instance was let go, so this looks at what is on disk, in
    // addition to what the open connection answered above.
    EXPECT_EQ(dump(live), oldContent);
    EXPECT_FALSE(DatabaseBackupService::restorePending(live));
}

// Lists the steps of a restore going forward. The two roll-back steps are absent because they are
// reached just when another step has failed first; the killed restores below cover them.
INSTANTIATE_TEST_SUITE_P(EveryStep, FailedRestoreTest,
                         testing::Values(Step::Validated, Step::PreviousSaved, Step::MarkerWritten, Step::LiveClosed,
                                         Step::LiveReplaced, Step::Reopened, Step::MarkerRemoved),
                         [](const auto &info) { return stepName(info.param); });

// The process ends at a step, or at a step of the roll-back after another one failed; the next start finds the old
// database or the new one, whole.
struct KilledRestoreTest : DatabaseBackupServiceTest
{
    // An empty failAt lets the restore run undisturbed until killAt. With a value, the restore
    // fails there, begins its roll-back and is killed during it. The expected text is the name of
    // the project that must be found afterwards, and it also selects the dump to compare with.
    struct Case
    {
        std::optional<Step> failAt;
        Step killAt;
        const char *expected;
    };
};

// A struct of its own, since the parameter type Case is nested in KilledRestoreTest and cannot be
// named in that struct's own list of bases, where it is not yet defined.
struct KilledRestoreCases : KilledRestoreTest, testing::WithParamInterface<KilledRestoreTest::Case>
{
};

// Restores in a child process that dies at the chosen step, then lets the parent play the next
// start on the files that the child left behind.
TEST_P(KilledRestoreCases, LeavesOneWholeDatabaseAtTheNextStart)
{
    const QString backup = makeDatabase("new");
    const QStringList newContent = dump(backup);
    // In the fast style the child is forked at the statement and works on the files that were just
    // made, which the parent then inspects. The threadsafe style would run the test from its
    // beginning in the child.
    GTEST_FLAG_SET(death_test_style, "fast");

    EXPECT_EXIT(
        {
            DatabaseBackupService service(DbTransaction::getInstance());
            service.setStepHook([](Step step) {
                // An empty optional compares unequal to each step, so cases without failAt never
                // throw here. The throw comes first and the roll-back then calls the hook again
                // with its own steps, where the second condition ends the process.
                if (step == GetParam().failAt)
                    throw Failure("broken");
                // _Exit runs no destructors and no exit handlers, so no roll-back or tidying can
                // happen on the way out, just as with a process that is killed. The code 7 also
                // proves that the step was reached: a restore that ran to its end would not exit
                // with it.
                if (step == GetParam().killAt)
                    std::_Exit(Killed);
            });
            try {
                service.restore(backup);
            } catch (const Failure &) {
            }
        },
        testing::ExitedWithCode(Killed), "");

    // Stands for the next start of the program. It must cope with both situations, a marker that
    // is still there and none at all.
    DatabaseBackupService::recoverInterruptedRestore(live);
    EXPECT_NO_THROW(DatabaseBackupService::validate(live));
    // The work folder of the killed restore, with its copies, is gone; the previous copy stays for the next restore.
    QStringList beside
        = QFileInfo(live).absoluteDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // A restore killed before PreviousSaved may have left no such copy, and removing an absent
    // name from the list does nothing. What remains must be the database alone, without marker,
    // journal or work folder.
    beside.removeAll(DatabaseBackupService::PreviousName);
    EXPECT_EQ(beside, QStringList{"tavrin.db"});
    EXPECT_EQ(dump(live), QString(GetParam().expected) == "new" ? newContent : oldContent);
    EXPECT_FALSE(DatabaseBackupService::restorePending(live));
    EXPECT_EQ(DbTransaction::getInstance().getOrders().data->first().name, GetParam().expected);
}

// The marker decides the outcome. Until it is written the live file is untouched; from
// MarkerWritten to Reopened it is in place and the replay brings the old content back; once it is
// removed the new content stands. That is why MarkerRemoved is the one step here that expects
// "new".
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
                             // Builds names such as FailedAtReopenedKilledAtRollbackReopened. The
                             // test library asks for names that are unique and made of letters and
                             // digits, so both steps go into the name without any sign between
                             // them.
                             const auto &test = info.param;
                             return (test.failAt ? "FailedAt" + stepName(*test.failAt) : std::string()) + "KilledAt"
                                 + stepName(test.killAt);
                         });

// Sets up a pending restore for each case by hand, with a live file, a previous copy, a leftover
// journal and a marker, and replays it. The marker has to name the two expected files within a
// limited size, and the previous copy has to be valid, before the live file is replaced.
TEST_F(DatabaseBackupServiceTest, TheReplayPutsThePreviousCopyBackOnlyUnderAMarkerThatNamesIt)
{
    const QString previous = besideLive(DatabaseBackupService::PreviousName);
    const QJsonObject names{{"database", "tavrin.db"}, {"previous", "restore-previous.db"}};
    const QByteArray good = QJsonDocument(names).toJson(QJsonDocument::Compact);
    // JSON allows blanks after its last brace, so the padded marker means the same and differs in
    // size alone. That isolates the limit: 4096 bytes are read and 4097 are refused.
    const auto padded = [&](qsizetype size) { return good + QByteArray(size - good.size(), ' '); };

    // The failure that each replay ends with, by its message or, for a parse error, its name.
    const struct
    {
        const char *name;
        QByteArray marker;
        bool previousValid;
        const char *failure;
    } cases[] = {
        {"a marker of 4096 bytes", padded(4096), true, nullptr},
        {"a marker of 4097 bytes", padded(4097), true, "Invalid restore marker"},
        {"another live file", R"({"database": "other.db", "previous": "restore-previous.db"})", true,
         "Invalid restore marker"},
        {"another previous copy", R"({"database": "tavrin.db", "previous": "../tavrin.db"})", true,
         "Invalid restore marker"},
        {"no JSON", "{", true, "JsonParseError"},
        {"an invalid previous copy", good, false, Invalid},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Each turn writes its files anew, because a replay that succeeds changes the live file
        // and takes away the journal.
        AtomicFile::write(live, AtomicFile::read(makeDatabase("new")));
        AtomicFile::write(previous, test.previousValid ? AtomicFile::read(oldFile) : QByteArray(200, 'x'));
        AtomicFile::write(live + "-journal", "stale");
        const QByteArray before = AtomicFile::read(live);
        const QString marker = writeMarker(test.marker);

        if (!test.failure) {
            DatabaseBackupService::recoverInterruptedRestore(live);
            EXPECT_EQ(dump(live), oldContent);
            EXPECT_FALSE(QFileInfo::exists(marker));
            // A journal belongs to the file beside which it was written. Left in place after the
            // exchange, it could be rolled back by SQLite into the database that was just put
            // there.
            EXPECT_FALSE(QFileInfo::exists(live + "-journal"));
            EXPECT_TRUE(QFileInfo::exists(previous));
        } else {
            try {
                DatabaseBackupService::recoverInterruptedRestore(live);
                // Reached just when the replay did not throw, which for these cases is itself the
                // error.
                ADD_FAILURE() << "replayed";
            } catch (const Failure &failure) {
                EXPECT_TRUE(failure.message() == test.failure || failure.name() == test.failure) << failure.message();
            }
            // A refused replay keeps the live bytes and the marker. The restore therefore stays
            // pending and the next attempt meets the same question, instead of going on with a
            // database that was half decided.
            EXPECT_EQ(AtomicFile::read(live), before);
            EXPECT_TRUE(QFileInfo::exists(marker));
            EXPECT_TRUE(DatabaseBackupService::restorePending(live));
        }
        // Cleared by hand, because the refused cases leave it. The last call below needs a folder
        // without a marker, where recovery has nothing to do and returns quietly.
        QFile::remove(marker);
    }
    EXPECT_NO_THROW(DatabaseBackupService::recoverInterruptedRestore(live));
}

// First asks with nothing pending and gets the very instance that is open already. Then a marker
// and a previous copy are placed while that instance is open, and the next call must put the copy
// in place before it answers with a connection.
TEST_F(DatabaseBackupServiceTest, ReopeningTheSharedInstanceReplaysAPendingRestoreFirst)
{
    DbTransaction &open = DbTransaction::getInstance();
    EXPECT_EQ(&DatabaseBackupService::reopenShared(), &open);

    AtomicFile::write(besideLive(DatabaseBackupService::PreviousName), AtomicFile::read(makeDatabase("previous")));
    writeMarker(R"({"database": "tavrin.db", "previous": "restore-previous.db"})");
    DbTransaction &reopened = DatabaseBackupService::reopenShared();

    EXPECT_TRUE(reopened.isOpen());
    EXPECT_EQ(reopened.getOrders().data->first().name, "previous");
    EXPECT_FALSE(DatabaseBackupService::restorePending(live));
}

TEST_F(DatabaseBackupServiceTest, ABackupBombIsRefusedOrRestoredWithoutComputingWhatItsSchemaDefines)
{
    // Ten megabytes worked out for every row each time the expression is evaluated.
    const QString heavy = "printf('%.*c', 10000000, 'x')";
    // Counts from 1 to 200 and so yields 200 rows. With ten megabytes for each, a single pass that
    // evaluates the expression produces two gigabytes.
    const QString rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) ";
    const QString maximum = QString::number(DatabaseBackupContent::MaximumId);
    const struct
    {
        const char *name;
        QString sql;
        bool restored;
    } cases[] = {
        {"a generated column of a table of the program",
         "DROP TABLE Store; CREATE TABLE Store (id INTEGER PRIMARY KEY, width REAL GENERATED ALWAYS AS (length(" + heavy
             + ")) VIRTUAL, height, count, productId);" + rows
             + "INSERT INTO Store (height, count, productId) SELECT 50, 1, 1 FROM n",
         false},
        {"a generated column of a table of its own",
         "CREATE TABLE Extra (a, big TEXT GENERATED ALWAYS AS (" + heavy + ") VIRTUAL NOT NULL);" + rows
             + "INSERT INTO Extra (a) SELECT i FROM n",
         false},
        // Its rows are dropped, and the constraint with them.
        {"a costly check of a table of its own",
         "PRAGMA ignore_check_constraints = ON; CREATE TABLE Extra (a CHECK (length(printf('%.*c', 50000000, 'x')) > "
         "0));"
             + QString(rows).replace("200", "2000") + "INSERT INTO Extra (a) SELECT i FROM n",
         true},
        {"an id counter at the engine's largest value",
         "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Orders'", false},
        {"an id counter one past the largest id",
         "UPDATE sqlite_sequence SET seq = " + maximum + " + 1 WHERE name = 'Orders'", false},
        {"an id one past the largest",
         "UPDATE Store SET id = " + maximum + " + 1 WHERE id = (SELECT MIN(id) FROM Store)", false},
        {"an id counter at the largest id", "UPDATE sqlite_sequence SET seq = " + maximum + " WHERE name = 'Orders'",
         false},
        {"an id counter one below the largest id",
         "UPDATE sqlite_sequence SET seq = " + maximum + " - 1 WHERE name = 'Orders'", true},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString backup = makeDatabase("bomb");
        // The stock row is added first so that the case that changes a Store id has a row to
        // change.
        exec(backup, "INSERT INTO Store (width, height, count, productId) VALUES (100, 50, 1, 1);" + test.sql);
        const QStringList before = dump(live);
        // Started after the backup has been built, as making the costly files is the test's own
        // expense and not the restore's.
        QElapsedTimer clock;
        clock.start();
        if (test.restored) {
            DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup);
            EXPECT_EQ(restored.getOrders().data->first().name, "bomb");
        } else {
            EXPECT_THAT([&] { DatabaseBackupService(DbTransaction::getInstance()).restore(backup); },
                        ThrowsMessage<Failure>(Invalid));
            EXPECT_EQ(dump(live), before);
        }
        // Restores take a tenth of this; the costly expressions took seconds.
        EXPECT_LT(clock.elapsed(), 1500);
        EXPECT_TRUE(DbTransaction::getInstance().isOpen());
        // Puts the old project back, so that each case replaces or keeps the same live content.
        DatabaseBackupService(DbTransaction::getInstance()).restore(oldFile);
    }
}

// Tries ids around the limits in each table that can name a project or a material. An accepted
// file must then really yield the next project and the next stock row within the largest id.
TEST_F(DatabaseBackupServiceTest, ARestoreIsTakenOnlyWhereItsIdsLeaveRoomForTheNextAndArePositive)
{
    // Sheets alone, the last at that id, and the catalogue's update still to come.
    const auto catalogue = [](qint64 last) {
        // Leaves sheets alone and deletes the record of the catalogue update, so opening the file
        // adds the missing products after the id given. The two cases that use this differ by one:
        // twelve more ids from MaximumId - 12 end exactly at MaximumId, and from MaximumId - 11
        // they would pass it.
        return "DELETE FROM Products WHERE type <> 1; DELETE FROM Application_migrations;"
               "INSERT INTO Products (id, name, price, isRotate, type, width, height) VALUES ("
            + QString::number(last) + ", 'oak', '1', 'true', 1, 280, 207)";
    };
    // The next project takes 1 + the largest id that its table, its counter, or a piece, result or booking names.
    const QString largest = QString::number(DatabaseBackupContent::MaximumId);
    // The highest value that may stand in a file as a project's id: 1 + (MaximumId - 1) is
    // MaximumId, which may still be given out.
    const QString below = QString::number(DatabaseBackupContent::MaximumId - 1);
    // Besides the upper limit, ids have to be whole and positive: 0, -1, 1.5 and a text are
    // refused. A stock row without any material is accepted, since NULL names no id. For the
    // priority, 2147483647 is the largest 32-bit integer, so the next one would no longer fit.
    const struct
    {
        const char *name;
        QString sql;
        bool restored;
    } cases[] = {
        {"a stray piece of the engine's largest project id",
         "UPDATE Order_details SET orderId = 9223372036854775807 WHERE id = 1", false},
        {"a stray piece at the largest id", "UPDATE Order_details SET orderId = " + largest + " WHERE id = 1", false},
        {"a stray piece below the largest id", "UPDATE Order_details SET orderId = " + below + " WHERE id = 1", true},
        {"a result at the largest id", "INSERT INTO Order_results (orderId) VALUES (" + largest + ")", false},
        {"a booking at the largest id", "INSERT INTO Inventory_operations VALUES ('a', " + largest + ", 0, 1)", false},
        {"a booking below the largest id", "INSERT INTO Inventory_operations VALUES ('a', " + below + ", 0, 1)", true},
        {"a project at the largest id", "UPDATE Orders SET id = " + largest, false},
        {"stock of a material at the largest id",
         "INSERT INTO Store (width, height, count, productId) VALUES (1, 1, 1, " + largest + ")", false},
        {"a project of a negative id", "UPDATE Orders SET id = -1", false},
        {"a piece of project 0", "UPDATE Order_details SET orderId = 0 WHERE id = 1", false},
        {"stock of a negative material", "UPDATE Store SET productId = -3", false},
        {"a piece of a project named by a text", "UPDATE Order_details SET orderId = 'x' WHERE id = 1", false},
        {"a piece of a project named by a fraction", "UPDATE Order_details SET orderId = 1.5 WHERE id = 1", false},
        {"stock of no material", "UPDATE Store SET productId = NULL", true},
        // The project's own row raises it again as it is copied.
        {"a negative id counter", "UPDATE sqlite_sequence SET seq = -1 WHERE name = 'Orders'", true},
        {"stock whose next priority passes what the screen reads", "UPDATE Store SET priority = 2147483647", false},
        // Opening the file then adds the bars and edge bands of the catalogue, each under the next id.
        {"a catalogue whose update passes the largest id", catalogue(DatabaseBackupContent::MaximumId - 11), false},
        {"a catalogue whose update reaches the largest id", catalogue(DatabaseBackupContent::MaximumId - 12), true},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString backup = makeDatabase("ids");
        // Supplies the stock row and the piece with id 1 that the cases change. An UPDATE that
        // matched no row would succeed silently and leave a file that nothing refuses.
        exec(backup,
             "INSERT INTO Store (width, height, count, productId, priority) VALUES (100, 50, 1, 1, 1);"
             "INSERT INTO Order_details (count, width, height, label, isEnable, isSheet, orderId, productId, "
             "typeRotate) VALUES (1, 60, 40, '', 1, 0, 1, 1, 0);"
                 + test.sql);
        if (!test.restored) {
            expectRefused(backup);
            continue;
        }
        DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup);
        // The next project and the next stock row are made, each under an id that the screens hold exactly.
        restored.addOrder({0, "next", "1403/09/30", "None", 1});
        // With a stray piece at MaximumId - 1 the new project takes MaximumId itself, hence the
        // comparison that includes the limit.
        EXPECT_LE(restored.getLastOrderId(), DatabaseBackupContent::MaximumId);
        StoreRow stock;
        stock.productId = 1;
        stock.type = 1;
        restored.addItemToStore(stock);
        EXPECT_LE(restored.getLastStoreId().rows().value(0).id, DatabaseBackupContent::MaximumId);
        EXPECT_LE(restored.loadProducts().rows().constLast().id, DatabaseBackupContent::MaximumId);
        DatabaseBackupService(DbTransaction::getInstance()).restore(oldFile);
    }
}

namespace {

// One column as SQLite reports it. The id flag marks members of the primary key, which the test of
// overlong values leaves out.
struct Column
{
    QString table;
    QString name;
    bool id;
};

// Every column of the program's tables, and whether it is its table's id.
QList<Column> columnsOf(const QString &file)
{
    QList<Column> columns;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "columns");
    db.setDatabaseName(file);
    EXPECT_TRUE(db.open());
    {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec("SELECT entry.name, column.name, column.pk FROM sqlite_master AS entry, "
                               "pragma_table_info(entry.name) AS column WHERE entry.type = 'table' "
                               "AND entry.name NOT LIKE 'sqlite%'"));
        while (query.next())
            columns.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt() > 0});
    }
    db.close();
    // Lets go of the handle as well as closing the connection, since removeDatabase expects that
    // no copy of the handle is left; the query has already ended with its block.
    db = {};
    QSqlDatabase::removeDatabase("columns");
    return columns;
}

// A text of that many letters, each two bytes long; a stored document's of one byte, so that the test writes less.
QString letters(qint64 count)
{
    // SQLite's printf repeats the letter as often as the precision says. Replacing it by a
    // two-byte letter doubles the size without changing the number of letters, so a limit that
    // counted bytes would refuse a text that is within its length.
    if (count > DatabaseBackupContent::OperationId)
        return QStringLiteral("printf('%.*c', %1, 'x')").arg(count);
    return QStringLiteral("replace(printf('%.*c', %1, 'x'), 'x', 'ی')").arg(count);
}

} // namespace

// Works from the schema instead of a fixed list of columns, so a column added to the program's
// tables is tried too. It first exceeds the limits one at a time, then restores a file that fills
// them and opens the home on it.
TEST_F(DatabaseBackupServiceTest, EveryValueCanBeShownOfARestoredFileOfEveryAcceptedShape)
{
    const QList<Column> columns = columnsOf(makeDatabase("columns"));
    // Guards the loops below, which would pass without checking anything if the query had found no
    // columns.
    ASSERT_GT(columns.size(), 50);
    const QString target = outside.filePath("known.db");

    // One letter more than the program writes into a column refuses the backup, in every column, numbers' too.
    const QString backup = makeDatabase("long");
    // Gives these tables a row each, for the updates below to have something to change.
    exec(backup,
         QStringList{
             "INSERT INTO Store (width, height, count, productId) VALUES (1, 1, 1, 1)",
             "INSERT INTO Order_details (count, label, isEnable, isSheet, orderId, typeRotate) VALUES (1, '', 1, 0, 1, "
             "0)",
             "INSERT INTO Order_results (orderId) VALUES (1)",
             "INSERT INTO Inventory_operations VALUES ('a', 1, 0, 1)",
         });
    // Written back before each change. That way every refusal has one cause, the value just set,
    // and not something left from the column before.
    const QByteArray pristine = AtomicFile::read(backup);
    // Each value is all that refuses it.
    DatabaseBackupContent::copyKnown(backup, target);
    for (const Column &column : columns) {
        // An INTEGER PRIMARY KEY takes neither text nor a blob in SQLite, so the update itself
        // would fail before the copy had anything to judge.
        if (column.id)
            continue;
        SCOPED_TRACE((column.table + '.' + column.name).toStdString());
        const qint64 longest = DatabaseBackupContent::longestValue(column.table, column.name);
        AtomicFile::write(backup, pristine);
        exec(backup, QStringLiteral("UPDATE %1 SET %2 = %3").arg(column.table, column.name, letters(longest + 1)));
        EXPECT_THAT([&] { DatabaseBackupContent::copyKnown(backup, target); }, ThrowsMessage<Failure>(Invalid));
        // Nor does the program write a blob anywhere, however short.
        AtomicFile::write(backup, pristine);
        // A blob of a single byte is far below the length limit, so a refusal here is due to its
        // storage class alone.
        exec(backup, QStringLiteral("UPDATE %1 SET %2 = x'31'").arg(column.table, column.name));
        EXPECT_THAT([&] { DatabaseBackupContent::copyKnown(backup, target); }, ThrowsMessage<Failure>(Invalid));
        // Nor a number beyond the largest it writes there, either way.
        const double largest = DatabaseBackupContent::largestNumber(column.table, column.name);
        // Zero stands for a column without a numeric limit, such as one where there is no largest
        // number to go beyond.
        if (largest == 0)
            continue;
        for (const double beyond : {largest + 1, -largest - 1}) {
            AtomicFile::write(backup, pristine);
            // Written out in full digits. The default format keeps six significant ones and would
            // turn 1000000001 into 1e+09, dropping the very one that makes the number too large.
            exec(backup,
                 QStringLiteral("UPDATE %1 SET %2 = %3")
                     .arg(column.table, column.name, QString::number(beyond, 'f', 0)));
            EXPECT_THAT([&] { DatabaseBackupContent::copyKnown(backup, target); }, ThrowsMessage<Failure>(Invalid));
        }
    }

    // The name that once took the home to gigabytes at every start is refused at a glance.
    const QString huge = makeDatabase("huge");
    exec(huge, "UPDATE Orders SET name = printf('%.*c', 300000000, 'x')");
    QElapsedTimer clock;
    clock.start();
    EXPECT_THAT([&] { DatabaseBackupService(DbTransaction::getInstance()).restore(huge); },
                ThrowsMessage<Failure>(Invalid));
    // The time is printed for the reader and not compared with a limit; what the test requires is
    // the refusal.
    std::cout << "A project name of 300 million characters was refused in " << clock.elapsed() << " ms\n";
    // Removed at once, as the file takes some 300 megabytes on disk.
    QFile::remove(huge);

    // Every text at the longest that the program writes there, and every id as large as it may be: the home shows
    // it and a new project is made.
    const QString widest = makeDatabase("widest");
    // One below the limit, which leaves a single id for the project that the home adds at the end.
    const QString largest = QString::number(DatabaseBackupContent::MaximumId - 1);
    // Replaces the catalogue by one bar and one sheet, as a file that lacks either kind is
    // refused. The priority 2147483646 likewise leaves room for one more in a 32-bit integer.
    QStringList fill{
        "DELETE FROM Products; DELETE FROM Orders",
        "INSERT INTO Products (id, type, width, height) VALUES (1, 2, 600, 0), (" + largest + ", 1, 366, 183)",
        "INSERT INTO Orders (id, typeOptimal) VALUES (" + largest + ", 2)",
        "INSERT INTO Store (id, productId, priority, width, height, count) VALUES (" + largest + ", " + largest
            + ", 2147483646, 1, 1, 1)",
        "INSERT INTO Order_details (id, count, isEnable, isSheet, orderId, productId, typeRotate) VALUES (" + largest
            + ", 1, 1, 0, " + largest + ", " + largest + ", 0), (1, 1, 1, 0, " + largest + ", " + largest + ", 0)",
        "INSERT INTO Order_results (orderId) VALUES (" + largest + ")",
        "INSERT INTO Inventory_operations (operationId, orderId, returnedRemnants, registeredAt) VALUES ('a', "
            + largest + ", 0, 1)",
    };
    for (const Column &column : columns) {
        if (DatabaseBackupContent::storedAs(column.table, column.name) == DatabaseBackupContent::Stored::Text)
            fill << QStringLiteral("UPDATE %1 SET %2 = %3")
                        .arg(column.table, column.name,
                             letters(DatabaseBackupContent::longestValue(column.table, column.name)));
        // Every size, count and time at its largest, which the home sums over two pieces; a kind, flag or id at its
        // largest is none of the program's.
        const double most = DatabaseBackupContent::largestNumber(column.table, column.name);
        // Zero means no limit and 2147483647 is the limit of kinds and flags. The ids were set by
        // the statements above and are recognised here by the end of their name, in either case,
        // as in orderId and productId.
        if (most > 0 && most != 2147483647 && !column.name.endsWith("id", Qt::CaseInsensitive))
            fill << QStringLiteral("UPDATE %1 SET %2 = %3")
                        .arg(column.table, column.name, QString::number(most, 'f', 0));
    }
    // The catalogue stays up to date under its longest name too.
    fill << "INSERT INTO Application_migrations VALUES ('" + ProductCatalogMigration::ID + "', 1)";
    // Order matters within the list: the row with the real migration ID is added after the updates
    // have stretched the texts, which would otherwise overwrite its ID and make the update look as
    // if it had not run.
    exec(widest, fill.join(';'));
    DatabaseBackupService(DbTransaction::getInstance()).restore(widest);

    PubValue::setSecureValue("onceRun", "True");
    HomeController home;
    ASSERT_TRUE(home.reload());
    ASSERT_EQ(home.projects()->rowCount(), 1);
    // QString counts this letter as one unit, so the length on the screen equals the number of
    // letters stored, and a name cut short on the way would show.
    EXPECT_EQ(home.projects()->index(0).data(ProjectListModel::LabelRole).toString().size(),
              DatabaseBackupContent::ProjectName);
    ASSERT_EQ(home.addProject("next", false), HomeController::AddOutcome::ProjectAdded);
    // The largest stored project id is MaximumId - 1, so the new project gets the last id there
    // is.
    EXPECT_EQ(PubValue::PROJECT_ID, DatabaseBackupContent::MaximumId);
    DbTransaction::setInstance(nullptr);
}

// Sets one value at a time to a kind or size that the program does not write and expects a
// refusal, or to an unusual one that it does accept. Accepted files must then open in the home and
// take a new project of both kinds.
TEST_F(DatabaseBackupServiceTest, EveryValueCanBeShownOnlyOfTheKindThatTheProgramWritesThere)
{
    // The same missing bars are judged differently by the state of the catalogue update: refused
    // once the update is on record, accepted while it is still to come, because opening the file
    // then adds them. Among the numbers, 2147483648 is one more than a 32-bit integer holds and
    // -1e999 overflows to minus infinity.
    const struct
    {
        const char *name;
        const char *sql;
        bool restored;
    } cases[] = {
        // The screens read a kind stored as a blob as the sheet it spells; the stock's queries find no sheet in it.
        {"every sheet's kind as a blob", "UPDATE Products SET type = x'31' WHERE type = 1", false},
        {"a material's kind as a text of no number", "UPDATE Products SET type = 'sheet' WHERE id = 1", false},
        {"a project's kind as a fraction", "UPDATE Orders SET typeOptimal = 1.5", false},
        {"a stock width as a text of no number", "UPDATE Store SET width = 'wide'", false},
        {"a piece's size as a blob", "UPDATE Order_details SET width = x'3630'", false},
        {"a project's name as a blob", "UPDATE Orders SET name = x'6e6577'", false},
        {"a project without a name", "UPDATE Orders SET name = NULL", false},
        {"a piece without a count", "UPDATE Order_details SET count = NULL", false},
        {"a blade without a thickness", "UPDATE Settings SET thickBlade = NULL", false},
        {"a booking's time as a text", "UPDATE Inventory_operations SET registeredAt = 'now'", false},
        {"a result's efficiency as a blob", "UPDATE Order_results SET efficiency = x'3831'", false},
        // A number beyond any the program writes: two such counts overflow the home's sum at every start.
        {"two pieces of the largest count the engine holds",
         "UPDATE Order_details SET count = 9223372036854775807; INSERT INTO Order_details (count, width, height, "
         "label, isEnable, isSheet, orderId, productId, typeRotate) VALUES (9223372036854775807, 60, 40, '', 1, 0, 1, "
         "1, 0)",
         false},
        {"a piece's count of a quintillion", "UPDATE Order_details SET count = 1e18", false},
        {"a stock width of 1e300", "UPDATE Store SET width = 1e300", false},
        {"an infinite piece's height", "UPDATE Order_details SET height = -1e999", false},
        {"a blade of a negative billion and one", "UPDATE Settings SET thickBlade = -1000000001", false},
        {"a project's kind beyond an int", "UPDATE Orders SET typeOptimal = 2147483648", false},
        {"a piece's count and size at their largest", "UPDATE Order_details SET count = 1e9, width = 1e9", true},
        // Stored as the program's own columns store it, the number a text spells is the number.
        {"a material's kind as the text of its number", "UPDATE Products SET type = '1' WHERE type = 1", true},
        {"stock sizes as whole numbers and texts of numbers", "UPDATE Store SET width = 100, height = '50.5'", true},
        {"stock trims left to the settings", "UPDATE Store SET trimTop = NULL, trimLeft = NULL", true},
        {"a piece's size the editor could not read", "UPDATE Order_details SET width = NULL", true},
        {"a piece's count with a decimal", "UPDATE Order_details SET count = 1.5", true},
        {"a result of an older version", "UPDATE Order_results SET resultJson = NULL, efficiency = NULL", true},
        // The program removes no material: a file without sheets or bars is none of its own, and no project of that
        // kind could be made of it.
        {"no sheet left", "DELETE FROM Products WHERE type = 1", false},
        {"no bar left", "DELETE FROM Products WHERE type = 2", false},
        {"no bar left, before the catalogue's update",
         "DELETE FROM Products WHERE type <> 1; DELETE FROM Application_migrations", true},
        {"no edge band left", "DELETE FROM Products WHERE type = 3", true},
    };
    PubValue::setSecureValue("onceRun", "True");
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString backup = makeDatabase("kinds");
        // Each table that a case changes gets a row first. The one stock row is a sheet's, which
        // the check of the stock by kind relies on further down.
        exec(
            backup,
            QStringLiteral("INSERT INTO Store (width, height, count, productId, priority, type) VALUES (100, 50, 1, 1, "
                           "1, 1);"
                           "INSERT INTO Order_details (count, width, height, label, isEnable, isSheet, orderId, "
                           "productId, typeRotate) VALUES (1, 60, 40, '', 1, 0, 1, 1, 0);"
                           "INSERT INTO Order_results (orderId, resultJson, efficiency) VALUES (1, '{}', 81.5);"
                           "INSERT INTO Inventory_operations VALUES ('a', 1, 0, 1);")
                + test.sql);
        // A refused file leaves the old content in place, so there is nothing to put back before
        // the next case.
        if (!test.restored) {
            expectRefused(backup);
            continue;
        }
        DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup);
        // The home opens it, and a new project of either kind starts with a piece of a material of its kind.
        HomeController home;
        ASSERT_TRUE(home.reload());
        // Makes one project of sheets and one of bars from the same restored file. Each starts
        // with a single piece, whose product is looked up to see that its kind fits the project.
        for (const bool bars : {false, true}) {
            ASSERT_EQ(home.addProject("next", bars), HomeController::AddOutcome::ProjectAdded);
            const QList<OrderDetailRow> pieces = restored.getOrderDetails(PubValue::PROJECT_ID).rows();
            ASSERT_EQ(pieces.size(), 1);
            const QList<ProductRow> material = restored.loadProducts(pieces[0].productId).rows();
            ASSERT_EQ(material.size(), 1);
            EXPECT_EQ(material[0].type, int(bars ? ProductType::Profile : ProductType::Sheet));
            // Stock is looked up by the kind of the material. The file holds a stock row for
            // sheets and none for bars, so the list is empty exactly when bars is true.
            EXPECT_EQ(restored.loadStore(0, material[0].type).rows().isEmpty(), bars);
        }
        DatabaseBackupService(DbTransaction::getInstance()).restore(oldFile);
    }
    DbTransaction::setInstance(nullptr);
}

// Provokes two refusals and one failed recovery, then searches the log lines for the folders of
// the backup and of the live database.
TEST_F(DatabaseBackupServiceTest, ARefusedOrFailedRestoreWritesNoPathInTheLog)
{
    // Declared ahead of the restores, so that it is already collecting when they write their
    // messages.
    const LogLines log;

    // A backup beside a journal with a header, and one the engine cannot read.
    const QString journaled = makeDatabase("beside");
    // Eight bytes of header and 504 of filling make 512 bytes, the same shape of journal as in the
    // test of unfinished writes.
    AtomicFile::write(journaled + "-journal", QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, 'j'));
    const QString damaged = makeFile("damaged.db", sqliteHeader() + QByteArray(4096, 'd'));
    for (const QString &backup : {journaled, damaged})
        EXPECT_THROW(DatabaseBackupService(DbTransaction::getInstance()).restore(backup), Failure);
    // A pending restore whose marker is no JSON, found as the shared instance is opened again.
    DbTransaction::setInstance(nullptr);
    writeMarker("{ not json");
    // The caller gets one general code for a recovery that failed, not the parse error that
    // recoverInterruptedRestore raises when it is called directly.
    EXPECT_THAT([] { DatabaseBackupService::reopenShared(); }, ThrowsMessage<Failure>("backup.recoveryError"));

    const QStringList logged = log.lines();
    // Without this the loop could run over an empty list and pass although nothing had been
    // logged.
    ASSERT_GE(logged.size(), 2);
    for (const QString &line : logged) {
        EXPECT_FALSE(line.contains(outside.path())) << line;
        EXPECT_FALSE(line.contains(QFileInfo(live).absolutePath())) << line;
    }
}

// A journal or log beside a database may hold changes that the file itself lacks or must undo, so
// copying the file alone would give another state. Each case places one such companion and says
// whether the file still counts as the whole database.
TEST_F(DatabaseBackupServiceTest, ABackupBombOfUnfinishedWritesIsRefusedWhereTheFileAloneIsNotTheDatabase)
{
    // The first bytes of a rollback journal with a header, and of a write-ahead log.
    const QByteArray journal = QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, 'j');
    // A write-ahead log begins with a header of 32 bytes. This one goes on to 4128 bytes, while
    // the case of the header alone keeps the first 32 and so has no frame that could carry a
    // change.
    const QByteArray log = QByteArray::fromHex("377f0682002de218") + QByteArray(4096 + 24, 'w');
    // What counts is the companion's content and not its presence. A journal that is empty or
    // whose header is zeroed has nothing to roll back, and the shared-memory file is an index that
    // holds no data of the database.
    const struct
    {
        const char *name;
        const char *suffix;
        QByteArray content;
        bool restored;
    } cases[] = {
        {"a hot journal", "-journal", journal, false},
        {"a log with committed frames", "-wal", log, false},
        {"a journal kept with its header cleared", "-journal", QByteArray(512, '\0'), true},
        {"an emptied journal", "-journal", {}, true},
        {"a log of its header alone", "-wal", log.left(32), true},
        {"a shared-memory index alone", "-shm", QByteArray(32768, 's'), true},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString backup = makeDatabase("beside");
        // The companion's name is the full name of the database with the suffix added, which is
        // how SQLite finds it.
        AtomicFile::write(backup + test.suffix, test.content);
        const QStringList before = dump(live);
        if (test.restored) {
            DbTransaction &restored = DatabaseBackupService(DbTransaction::getInstance()).restore(backup);
            EXPECT_EQ(restored.getOrders().data->first().name, "beside");
            DatabaseBackupService(DbTransaction::getInstance()).restore(oldFile);
        } else {
            EXPECT_THAT([&] { DatabaseBackupService(DbTransaction::getInstance()).restore(backup); },
                        ThrowsMessage<Failure>(Invalid));
            EXPECT_EQ(dump(live), before);
        }
        // The next case makes its database under the same name, and SQLite would take a companion
        // left here as belonging to it.
        QFile::remove(backup + test.suffix);
    }
}
