#include "Database.h"

#include "support/Testing.h"

#include <QJsonArray>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// A child process writes while the test kills it at a moment it does not choose. The file must then be sound and hold
// every write that the child had seen committed.

namespace {

using Report = std::function<void(int)>;

struct Moment
{
    int reports;
    int thenMicroseconds;
};

// Runs the work in a child that reports each committed step on a pipe, kills it a while after the given report, and
// returns how many steps were reported in all, the last ones sent just before the kill included.
int runAndKill(const std::function<void(const Report &)> &work, Moment moment)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        work([&](int step) {
            if (write(pipeEnds[1], &step, sizeof step) != sizeof step)
                std::_Exit(1);
        });
        std::_Exit(0);
    }
    close(pipeEnds[1]);
    int step = 0, reported = 0;
    while (reported < moment.reports && read(pipeEnds[0], &step, sizeof step) == sizeof step)
        ++reported;
    // Without the wait, the kill would always land just after a report, where the child is between steps.
    usleep(static_cast<useconds_t>(moment.thenMicroseconds));
    kill(child, SIGKILL);
    while (read(pipeEnds[0], &step, sizeof step) == sizeof step)
        ++reported;
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
    return reported;
}

struct KilledWritesTest : testing::TestWithParam<Moment>
{
    void SetUp() override
    {
        DbTransaction &db = file.open();
        db.addOrder({0, "کابینت", "", "None", 2});
        orderId = db.getLastOrderId();
    }

    // The child's own connection: nothing of the test's is shared across the fork.
    void inChild(const std::function<void(DbTransaction &)> &work)
    {
        DbTransaction db(file.path());
        work(db);
    }

    void expectSound() { EXPECT_EQ(file.value("PRAGMA integrity_check").toString(), "ok"); }

    Database file;
    qint64 orderId = 0;
};

} // namespace

TEST_P(KilledWritesTest, EveryCommittedEditOfAPieceIsKept)
{
    constexpr int Pieces = 7;
    for (int i = 0; i < Pieces; ++i) {
        OrderDetailRow piece;
        piece.orderId = orderId;
        piece.productId = 1;
        piece.width = 0;
        piece.height = 50;
        piece.count = 1;
        file.db().addOrderDetails(piece);
    }
    const QList<OrderDetailRow> pieces = file.db().getOrderDetails(orderId).rows();
    file.close();

    // Step s writes its number into the width of piece s mod 7, one edit at a time as the grid commits them.
    const int reported = runAndKill(
        [&](const Report &report) {
            inChild([&](DbTransaction &db) {
                for (int step = 1;; ++step) {
                    const OrderDetailRow &piece = pieces[step % Pieces];
                    db.updateOrderDetails(piece.id, QString::number(step), "50", "1", 1, 1, 0);
                    report(step);
                }
            });
        },
        GetParam());

    expectSound();
    DbTransaction &db = file.open();
    const QList<OrderDetailRow> after = db.getOrderDetails(orderId).rows();
    ASSERT_EQ(after.size(), Pieces);
    for (int k = 0; k < Pieces; ++k) {
        int expected = 0;
        for (int step = 1; step <= reported; ++step)
            if (step % Pieces == k)
                expected = step;
        // The step after the last report may have committed before the kill.
        const int unreported = (reported + 1) % Pieces == k ? reported + 1 : expected;
        const double width = after[k].width;
        EXPECT_TRUE(width == expected || width == unreported)
            << "piece " << k << " holds " << width << ", its last reported edit was " << expected;
    }
}

TEST_P(KilledWritesTest, ABookingIsWholeOrAbsent)
{
    StoreRow stock;
    stock.width = 244;
    stock.height = 122;
    stock.count = 100000;
    stock.type = 1;
    stock.productId = 1;
    file.db().addItemToStore(stock);
    stock = file.db().getLastStoreId().data->first();
    file.close();
    // What a run would have taken of the stock; only the count changes between bookings, which a snapshot allows.
    const QJsonArray sourceRows{QJsonObject{{"id", stock.id},
                                            {"width", 244},
                                            {"height", 122},
                                            {"count", stock.count},
                                            {"productId", 1},
                                            {"type", 1},
                                            {"label", ""}}};

    const QJsonArray pages{QJsonObject{
        {"Width", 244}, {"Height", 122}, {"Count", 1}, {"IdProduct", 1}, {"Code", ""}, {"WeastRects", QJsonArray()}}};
    const int reported = runAndKill(
        [&](const Report &report) {
            inChild([&](DbTransaction &db) {
                for (int step = 1;; ++step) {
                    const QJsonObject snapshot{{"orderId", orderId},
                                               {"operationId", QString("%1-1700000000000-%2").arg(orderId).arg(step)},
                                               {"unit", "CM"},
                                               {"sourceRows", sourceRows}};
                    db.registerInventoryOperation(orderId, pages, snapshot, false);
                    report(step);
                }
            });
        },
        GetParam());

    expectSound();
    const int booked = file.value("SELECT COUNT(*) FROM Inventory_operations").toInt();
    EXPECT_TRUE(booked == reported || booked == reported + 1) << booked << " bookings, " << reported << " reported";
    // Each recorded booking took its sheet, and no sheet went without its record.
    EXPECT_EQ(file.value("SELECT count FROM Store").toInt(), 100000 - booked);
}

TEST_P(KilledWritesTest, AnImportedListIsWholeOrAbsent)
{
    file.close();
    constexpr int Rows = 300;
    const int reported = runAndKill(
        [&](const Report &report) {
            inChild([&](DbTransaction &db) {
                for (int step = 1;; ++step) {
                    db.transaction([&] {
                        for (int i = 0; i < Rows; ++i) {
                            OrderDetailRow piece;
                            piece.orderId = orderId;
                            piece.productId = 1;
                            piece.width = step;
                            piece.height = i + 1;
                            piece.count = 1;
                            db.addOrderDetails(piece);
                        }
                    });
                    report(step);
                }
            });
        },
        GetParam());

    expectSound();
    const int rows = file.value("SELECT COUNT(*) FROM Order_details").toInt();
    EXPECT_EQ(rows % Rows, 0) << "a list was cut off halfway";
    EXPECT_TRUE(rows / Rows == reported || rows / Rows == reported + 1) << rows << " rows, " << reported << " lists";
}

INSTANTIATE_TEST_SUITE_P(AtSeveralMoments, KilledWritesTest,
                         testing::Values(Moment{1, 0}, Moment{3, 300}, Moment{9, 1100}, Moment{40, 2700}));
