#include "backup/DatabaseBackupService.h"
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "support/Journey.h"
#include "support/KillingVfs.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The application is killed while a write of the user's is on its way to the disk; the next start must open the file
// with everything that had been committed and nothing of the write that was cut off.

namespace {

constexpr int Committed = 60;

struct Case
{
    const char *name;
    // Runs in the child on its own connection, and must be killed on its way.
    std::function<void(DbTransaction &)> interrupted;
    // Which write to the database file dies, half done.
    int killAtWrite;
};

// The project "کابینت" with one piece 60 wide, and a stock of 10 sheets; all committed.
qint64 prepareLive(const QString &live)
{
    QDir().mkpath(QFileInfo(live).absolutePath());
    AtomicFile::write(live, AtomicFile::read(":/db/tavrin.db"));
    DbTransaction db(live);
    db.addOrder({0, "کابینت", "1403/02/10", "None", 2});
    const qint64 orderId = db.getLastOrderId();
    OrderDetailRow piece;
    piece.orderId = orderId;
    piece.productId = 1;
    piece.width = 0;
    piece.height = 50;
    piece.count = 1;
    db.addOrderDetails(piece);
    db.updateOrderDetails(db.getOrderDetails(orderId).rows().first().id, QString::number(Committed), "50", "1", 1, 1,
                          0);
    StoreRow stock;
    stock.width = 244;
    stock.height = 122;
    stock.count = 10;
    stock.type = 1;
    stock.productId = 1;
    db.addItemToStore(stock);
    return orderId;
}

// Runs the work in a child and answers whether the child died of its kill, rather than ending on its own.
bool killedInChild(const std::function<void()> &work)
{
    const pid_t child = fork();
    if (child == 0) {
        // A kill by the file-size limit must not leave a core behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        work();
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

testing::AssertionResult startsWhole(Journey &journey)
{
    journey.start();
    if (!journey.passSplash())
        return testing::AssertionFailure() << "start-up stopped: " << journey.startup().failure().toStdString();
    if (journey.shell().screen() != QLatin1String("login"))
        return testing::AssertionFailure() << "the first screen is " << journey.shell().screen().toStdString();
    return testing::AssertionSuccess();
}

} // namespace

TEST(KilledCommitJourney, AWriteCutOffInThePagesOfItsCommitIsRolledBackAtTheNextStart)
{
    const Case cases[] = {
        {"an edit of a piece",
         [](DbTransaction &db) {
             const OrderDetailRow piece = db.getOrderDetails(db.getLastOrderId()).rows().first();
             db.updateOrderDetails(piece.id, "999", "50", "1", 1, 1, 0);
         },
         0},
        {"a booking of stock",
         [](DbTransaction &db) {
             const qint64 orderId = db.getLastOrderId();
             const StoreRow stock = db.getLastStoreId().data->first();
             const QJsonArray sourceRows{QJsonObject{{"id", stock.id},
                                                     {"width", 244},
                                                     {"height", 122},
                                                     {"count", 10},
                                                     {"productId", 1},
                                                     {"type", 1},
                                                     {"label", ""}}};
             const QJsonArray pages{QJsonObject{{"Width", 244},
                                                {"Height", 122},
                                                {"Count", 3},
                                                {"IdProduct", 1},
                                                {"Code", ""},
                                                {"WeastRects", QJsonArray()}}};
             const QJsonObject snapshot{{"orderId", orderId},
                                        {"operationId", QString("%1-1700000000000-1").arg(orderId)},
                                        {"unit", "CM"},
                                        {"sourceRows", sourceRows}};
             db.registerInventoryOperation(orderId, pages, snapshot, false);
         },
         1},
        {"an import of many pieces",
         [](DbTransaction &db) {
             const qint64 orderId = db.getLastOrderId();
             db.transaction([&] {
                 for (int i = 0; i < 2000; ++i) {
                     OrderDetailRow piece;
                     piece.orderId = orderId;
                     piece.productId = 1;
                     piece.width = 10 + i;
                     piece.height = 20;
                     piece.count = 1;
                     piece.label = QString("ردیف %1 از فهرست وارد شده").arg(i);
                     db.addOrderDetails(piece);
                 }
             });
         },
         3},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        Journey journey;
        const QString live = DbTransaction::liveFile();
        const qint64 orderId = prepareLive(live);

        ASSERT_TRUE(killedInChild([&] {
            KillingVfs::install();
            DbTransaction db(live);
            KillingVfs::arm(test.killAtWrite);
            test.interrupted(db);
        })) << "the write ended before its kill";
        // The kill fell among the pages: the journal that undoes them is still there.
        ASSERT_GT(QFileInfo(live + "-journal").size(), 0);

        ASSERT_TRUE(startsWhole(journey));
        DbTransaction &db = DbTransaction::getInstance();
        const QList<OrderDetailRow> pieces = db.getOrderDetails(orderId).rows();
        ASSERT_EQ(pieces.size(), 1);
        EXPECT_EQ(pieces.first().width, Committed);
        EXPECT_EQ(db.getLastStoreId().data->first().count, 10);
        EXPECT_EQ(db.getInventoryOperationHistory(orderId).count, 0);
        EXPECT_EQ(db.getOrders().data->size(), 1);
        EXPECT_FALSE(QFileInfo::exists(live + "-journal"));
    }
}

TEST(KilledCommitJourney, ARestoreCutOffInItsOwnWritesStartsOnThePreviousDatabaseAndLeavesNoCopies)
{
    using Step = DatabaseBackupService::Step;
    const struct
    {
        const char *name;
        Step armAt;
        // The engine's commit of the restored file's upgrade, else the copy of the backup beside the live file.
        bool inCommit;
    } cases[] = {
        {"while the backup is copied beside the live file", Step::LiveClosed, false},
        {"while the restored file's upgrade commits", Step::LiveReplaced, true},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        Journey journey;
        journey.options().recoverRestore = &DatabaseBackupService::recoverInterruptedRestore;
        const QString live = DbTransaction::liveFile();
        const qint64 orderId = prepareLive(live);
        // A backup from before the upgrade, so that opening it after the copy writes.
        const QString backup = QFileInfo(live).absolutePath() + "/../backup.db";
        AtomicFile::write(backup, AtomicFile::read(":/db/tavrin.db"));

        ASSERT_TRUE(killedInChild([&] {
            KillingVfs::install();
            DatabaseBackupService service(DbTransaction::getInstance());
            service.setStepHook([&](Step step) {
                if (step != test.armAt)
                    return;
                if (test.inCommit) {
                    KillingVfs::arm(1);
                } else {
                    // The file-size limit kills the process once half of the copy is written.
                    const rlim_t half = QFileInfo(backup).size() / 2;
                    const rlimit limit{half, half};
                    setrlimit(RLIMIT_FSIZE, &limit);
                }
            });
            service.restore(backup);
        })) << "the restore ended before its kill";
        ASSERT_TRUE(DatabaseBackupService::restorePending(live));

        ASSERT_TRUE(startsWhole(journey));
        DbTransaction &db = DbTransaction::getInstance();
        ASSERT_EQ(db.getOrders().data->size(), 1);
        EXPECT_EQ(db.getOrderDetails(orderId).rows().first().width, Committed);
        EXPECT_FALSE(DatabaseBackupService::restorePending(live));
        // Only the database and the copy that the next restore replaces stay beside it; no work folder remains.
        QStringList beside
            = QDir(QFileInfo(live).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        beside.removeAll(DatabaseBackupService::PreviousName);
        EXPECT_EQ(beside, QStringList{"tavrin.db"});
    }
}
