/*
 * Times restoring an older-shaped SQLite backup over a live database. Both files start as copies
 * of the same bundled seed; plain SQL then strips the backup of tables and columns and fills it
 * with the requested number of stock rows. The live copy becomes the shared DbTransaction just
 * before the timed loop, and the row count is checked once after it.
 */
#include "backup/DatabaseBackupService.h"
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The inner block destroys the query and the database handle before removeDatabase, since Qt
// requires a connection to be out of use when it is removed. A failing statement ends the process.
void run(const QString &file, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-edit");
        db.setDatabaseName(file);
        db.open();
        QSqlQuery query(db);
        for (const QString &statement : statements) {
            if (!query.exec(statement))
                qFatal("%s", qPrintable(statement));
        }
    }
    QSqlDatabase::removeDatabase("bench-edit");
}

// A backup of the first versions' shape, before stock had priorities, types, trims and labels, with a workshop's
// stock of sheets and bars.
void BM_RestoreOldShape(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    const QString live = folder.filePath("tavrin.db");
    const QString backup = folder.filePath("old.db");
    AtomicFile::write(live, AtomicFile::read(":/db/tavrin.db"));
    AtomicFile::write(backup, AtomicFile::read(":/db/tavrin.db"));
    // Closed here because run opens the same file next, on a connection of its own.
    DbTransaction(backup).closeDb();
    QStringList statements{"DROP TABLE Order_results", "DROP TABLE Inventory_operations",
                           "DROP TABLE Application_migrations", "DROP INDEX Order_details_orderId"};
    for (const char *column : {"priority", "trimTop", "trimBottom", "trimLeft", "trimRight", "type", "label"})
        statements << QStringLiteral("ALTER TABLE Store DROP COLUMN %1").arg(column);
    for (const char *column : {"edgeTop", "edgeBottom", "edgeLeft", "edgeRight", "edgeSize"})
        statements << QStringLiteral("ALTER TABLE Order_details DROP COLUMN %1").arg(column);
    // For i = 7 this inserts a 107 by 50 row with count 1 and productId 3.
    statements << "DELETE FROM Store"
               << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO Store (width, height, count, productId) "
                                 "SELECT 100 + i % 50, 50, 1 + i % 7, 1 + i % 5 FROM n")
                      .arg(rows);
    run(backup, statements);

    DbTransaction::setInstance(std::make_unique<DbTransaction>(live));
    for (auto _ : state)
        benchmark::DoNotOptimize(&DatabaseBackupService(DbTransaction::getInstance()).restore(backup));
    const auto restored = DbTransaction::getInstance().loadStore(0, 0).rows().size();
    // With two iterations, a restore that added to the stock instead of replacing it would give
    // twice the rows and fail here.
    if (restored != rows)
        state.SkipWithError(qPrintable(QStringLiteral("%1 stock rows came back").arg(restored)));
    // Lets go of the live file before the temporary folder is deleted at the end of the function.
    DbTransaction::setInstance(nullptr);
}
BENCHMARK(BM_RestoreOldShape)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
