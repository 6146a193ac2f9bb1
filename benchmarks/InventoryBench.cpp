#include "ShowScreen.h"
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "inventory/StockListing.h"
#include "support/TestDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Tavrin_InventoryPlugin)

namespace {

constexpr int StockRows = 5000;

// A seed copy as the shared database with a large inventory of sheets, one in five of them a merge candidate.
struct Inventory
{
    Inventory()
    {
        AtomicFile::write(path, AtomicFile::read(":/db/tavrin.db"));
        DbTransaction::setInstance(std::make_unique<DbTransaction>(path));
        fill();
    }

    ~Inventory() { DbTransaction::setInstance(nullptr); }

    void fill()
    {
        DbTransaction &db = DbTransaction::getInstance();
        db.transaction([&] {
            for (int row = 0; row < StockRows; ++row) {
                StoreRow stock;
                stock.productId = 1 + row % 10;
                stock.width = 100 + row % 800;
                stock.height = 50 + row % 400;
                stock.count = 1 + row % 7;
                stock.type = 1;
                stock.priority = row % 9;
                stock.trimTop = stock.trimBottom = stock.trimLeft = stock.trimRight = 0;
                db.addItemToStore(stock);
            }
        });
    }

    TestDevice device;
    QTemporaryDir folder;
    QString path = folder.filePath("tavrin.db");
};

// Opening the inventory on every sheet: the query, the sort, the footer and the rows of a first screen. The other
// rows are built as the grid scrolls to them.
void BM_InventoryOpen(benchmark::State &state)
{
    Inventory inventory;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto listing = std::make_unique<StockListing>();
        listing->load();
        for (int position = 0; position < 20; ++position)
            benchmark::DoNotOptimize(listing->rows()->rowAt(position));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Leaving the screen is not part of opening it.
        listing.reset();
    }
}

// Scrolling through the whole listing after opening it, which builds every row once.
void BM_InventoryScrollEveryRow(benchmark::State &state)
{
    Inventory inventory;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto listing = std::make_unique<StockListing>();
        listing->load();
        benchmark::DoNotOptimize(listing->rows()->rows().size());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        listing.reset();
    }
}

// One arrange of the whole listing, in its one transaction, with the reload after it.
void BM_InventoryArrange(benchmark::State &state)
{
    Inventory inventory;
    for (auto _ : state) {
        state.PauseTiming();
        DbTransaction::getInstance().connection().exec(QStringLiteral("DELETE FROM Store"));
        inventory.fill();
        StockListing listing;
        listing.load();
        // A first screen of rows is built, as when the grid shows it.
        for (int position = 0; position < 20; ++position)
            benchmark::DoNotOptimize(listing.rows()->rowAt(position));
        state.ResumeTiming();
        listing.arrange();
        benchmark::DoNotOptimize(listing.rowCount());
    }
}

// One change to one row of the listing of 5,000 sheets, with the footer's figures read as the screen reads them:
// a count typed and committed, a row deleted, a material chosen.
void BM_InventorySingleEdit(benchmark::State &state)
{
    Inventory inventory;
    StockListing listing;
    listing.load();
    for (int position = 0; position < 20; ++position)
        benchmark::DoNotOptimize(listing.rows()->rowAt(position));
    const int edit = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        GridRowItem *row = listing.rows()->rowAt(2);
        QElapsedTimer timer;
        timer.start();
        if (edit == 0) {
            listing.edit(row, QStringLiteral("count"), QString::number(1 + round++ % 9));
            listing.commit(row, QStringLiteral("count"), false);
        } else if (edit == 1) {
            listing.deleteRow(row);
        } else {
            listing.chooseMaterial(row, 1 + round++ % 2);
        }
        benchmark::DoNotOptimize(listing.piecesText());
        benchmark::DoNotOptimize(listing.metricText());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// The same changes with the inventory screen shown, until the events that they queued have run: the grid's rows
// follow the listing, and a deleted row brings the next one into view.
void BM_InventorySingleEditShown(benchmark::State &state)
{
    Inventory inventory;
    QQuickView view;
    showScreen(view, QStringLiteral("qrc:/qt/qml/Tavrin/Inventory/Store.qml"));
    auto *listing = view.rootObject()->property("listing").value<StockListing *>();
    const int edit = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        GridRowItem *row = listing->rows()->rowAt(2);
        QElapsedTimer timer;
        timer.start();
        if (edit == 0) {
            listing->edit(row, QStringLiteral("count"), QString::number(1 + round++ % 9));
            listing->commit(row, QStringLiteral("count"), false);
        } else if (edit == 1) {
            listing->deleteRow(row);
        } else {
            listing->chooseMaterial(row, 1 + round++ % 2);
        }
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(BM_InventoryOpen)->UseManualTime()->Iterations(5);
BENCHMARK(BM_InventoryScrollEveryRow)->UseManualTime()->Iterations(5);
BENCHMARK(BM_InventoryArrange)->Iterations(5);
// 0 a count committed, 1 a row deleted, 2 a material chosen.
BENCHMARK(BM_InventorySingleEdit)->UseManualTime()->Iterations(20)->ArgName("edit")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_InventorySingleEditShown)->UseManualTime()->Iterations(20)->ArgName("edit")->Arg(0)->Arg(1)->Arg(2);

namespace {

// The query alone, to tell reading from building the rows.
void BM_InventoryQuery(benchmark::State &state)
{
    Inventory inventory;
    for (auto _ : state)
        benchmark::DoNotOptimize(DbTransaction::getInstance().loadStore(0, 1).rows().size());
}

} // namespace

BENCHMARK(BM_InventoryQuery)->Iterations(5);
