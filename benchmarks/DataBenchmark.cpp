/*
 * Times listing, loading, importing and opening against one temporary database that all four
 * benchmarks share. The first call to workshop() fills the file, outside the timed loops, and each
 * benchmark then opens its own DbTransaction on that path. Changes stay in the file, so what the
 * import adds is seen by whatever runs after it.
 */
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A seed copy holding a workshop's worth of projects, and one large project.
struct Workshop
{
    static constexpr int Projects = 2000;
    static constexpr int LargeProject = 10000;

    Workshop()
    {
        AtomicFile::write(path, AtomicFile::read(":/db/tavrin.db"));
        DbTransaction db(path);
        // One transaction around some 23,000 insert calls; SQLite would otherwise commit each
        // statement by itself, which is far slower.
        db.transaction([&] {
            for (int project = 0; project < Projects; ++project) {
                db.addOrder({0, QStringLiteral("پروژه %1").arg(project), "1403/06/01", "None", 2});
                OrderDetailRow piece;
                // Read straight after addOrder, because the next added project changes the answer.
                piece.orderId = db.getLastOrderId();
                piece.productId = 1 + project % 10;
                for (int row = 0; row < 5; ++row) {
                    piece.count = row + 1;
                    db.addOrderDetails(piece);
                }
                // Odd projects get a result, so 1,000 of the 2,000 have one.
                if (project % 2)
                    db.saveOrderResult(piece.orderId, "{}", "{}", 80, 5);
            }
            db.addOrder({0, "بزرگ", "1403/06/01", "None", 2});
            large = db.getLastOrderId();
            OrderDetailRow piece;
            piece.orderId = large;
            for (int row = 0; row < LargeProject; ++row) {
                // Row 250 becomes 60 by 70 with productId 1.
                piece.width = 10 + row % 200;
                piece.height = 20 + row % 100;
                piece.productId = 1 + row % 10;
                db.addOrderDetails(piece);
            }
        });
    }

    // Must stay declared before path, whose initializer uses it; members are initialized in order
    // of declaration.
    QTemporaryDir folder;
    QString path = folder.filePath("tavrin.db");
    qint64 large = 0;
};

// The static is built on the first call and destroyed at program exit, which removes the folder.
Workshop &workshop()
{
    static Workshop workshop;
    return workshop;
}

void BM_HomeListsProjects(benchmark::State &state)
{
    DbTransaction db(workshop().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.getOrdersWithSummary());
}
BENCHMARK(BM_HomeListsProjects);

void BM_EditorLoadsLargeProject(benchmark::State &state)
{
    DbTransaction db(workshop().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.getOrderDetails(workshop().large));
}
BENCHMARK(BM_EditorLoadsLargeProject);

void BM_ImportStoresThousandPieces(benchmark::State &state)
{
    DbTransaction db(workshop().path);
    OrderDetailRow piece;
    piece.orderId = workshop().large;
    for (auto _ : state) {
        // Each iteration leaves 1,000 more pieces in the large project, so the table grows as this
        // runs.
        db.transaction([&] {
            for (int row = 0; row < 1000; ++row)
                db.addOrderDetails(piece);
        });
    }
}
BENCHMARK(BM_ImportStoresThousandPieces);

void BM_OpenUpgradesCurrentFile(benchmark::State &state)
{
    // Fills the file now, so that the first timed opening does not include it.
    workshop();
    for (auto _ : state)
        DbTransaction db(workshop().path);
}
BENCHMARK(BM_OpenUpgradesCurrentFile);

} // namespace
