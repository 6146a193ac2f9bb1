#include "ShowScreen.h"
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "editor/EditorWorkbook.h"
#include "editor/PieceModel.h"
#include "state/PubValue.h"
#include "support/TestDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// A device whose shared database holds one project of 10,000 pieces.
struct LargeProject
{
    explicit LargeProject(int rows = 10000)
    {
        AtomicFile::write(path, AtomicFile::read(":/db/tavrin.db"));
        DbTransaction::setInstance(std::make_unique<DbTransaction>(path));
        DbTransaction &db = DbTransaction::getInstance();
        db.transaction([&] {
            db.addOrder({0, QStringLiteral("بزرگ"), "1403/06/01", "None", 2});
            PubValue::PROJECT_ID = db.getLastOrderId();
            PubValue::PROJECT_NAME = QStringLiteral("بزرگ");
            OrderDetailRow piece;
            piece.orderId = PubValue::PROJECT_ID;
            for (int row = 0; row < rows; ++row) {
                piece.width = 10 + row % 200;
                piece.height = 20 + row % 100;
                piece.count = 1 + row % 4;
                piece.productId = 1 + row % 10;
                db.addOrderDetails(piece);
            }
        });
    }

    ~LargeProject()
    {
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    TestDevice device;
    QTemporaryDir folder;
    QString path = folder.filePath("tavrin.db");
};

void showEditor(QQuickView &view)
{
    showScreen(view, QStringLiteral("qrc:/qt/qml/Tavrin/Editor/NewProjectScreen.qml"));
}

// From the screen's creation to its first frame, with every row read, marked and summed.
void BM_EditorOpensLargeProject(benchmark::State &state)
{
    const LargeProject project;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QQuickView view;
        showEditor(view);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// One digit typed into a width: the text kept, every piece checked against its sheets, the summary recomputed and
// the cells in view told.
void BM_EditorKeystrokeInLargeProject(benchmark::State &state)
{
    const LargeProject project;
    QQuickView view;
    showEditor(view);
    auto *pieces = view.rootObject()->property("pieces").value<PieceModel *>();
    GridRowItem *row = pieces->rows()->rowAt(0);
    int digit = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        row->texts()->insert(QStringLiteral("width"), QString::number(100 + digit++ % 300));
        pieces->edit(row, QStringLiteral("width"));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// Enter in the count of the last row, as a quick typist ends each piece: the field committed, a row added and shown,
// and the focus put into its width, in a project of the given size.
void BM_EditorEnterAddsRow(benchmark::State &state)
{
    const LargeProject project(int(state.range(0)));
    QQuickView view;
    showEditor(view);
    auto *pieces = view.rootObject()->property("pieces").value<PieceModel *>();
    QObject *grid = view.rootObject()->findChild<QObject *>(QStringLiteral("pieceGrid"));
    // The typist is in the last row's count, so that row is in view when the first Enter comes, as for every other.
    QMetaObject::invokeMethod(grid, "focusCell", Q_ARG(QVariant, pieces->rows()->rowCount() - 1),
                              Q_ARG(QVariant, QStringLiteral("count")));
    QEventLoop shown;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &shown, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(1000, &shown, &QEventLoop::quit);
    shown.exec();
    for (auto _ : state) {
        GridRowItem *row = pieces->rows()->rowAt(pieces->rows()->rowCount() - 1);
        QElapsedTimer timer;
        timer.start();
        row->texts()->insert(QStringLiteral("count"), QStringLiteral("2"));
        pieces->edit(row, QStringLiteral("count"));
        // As the count's cell does on Enter: the grid commits the field and moves on.
        QMetaObject::invokeMethod(grid, "advance", Q_ARG(QVariant, QVariant::fromValue(row)),
                                  Q_ARG(QVariant, QStringLiteral("count")));
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// One tap that changes a single row of a project of 10,000 pieces: its switch, its delete or its material, with the
// grid shown, until the events that the tap queued have run.
void BM_EditorSingleEdit(benchmark::State &state)
{
    const LargeProject project;
    QQuickView view;
    showEditor(view);
    auto *pieces = view.rootObject()->property("pieces").value<PieceModel *>();
    const int edit = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        GridRowItem *row = pieces->rows()->rowAt(3);
        QElapsedTimer timer;
        timer.start();
        if (edit == 0) {
            row->insert(QStringLiteral("isEnable"), row->isEnabled() ? 0 : 1);
            pieces->toggleEnabled(row);
        } else if (edit == 1) {
            pieces->removeRow(row);
        } else {
            pieces->chooseProduct(row, 1 + round++ % 2);
        }
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// The spreadsheet of a project of 10,000 pieces, freshly opened, so that no view has made its rows.
void BM_EditorWorkbookOfLargeProject(benchmark::State &state)
{
    const LargeProject project;
    PieceModel pieces;
    EditorWorkbook workbook;
    workbook.setProperty("pieces", QVariant::fromValue(&pieces));
    for (auto _ : state) {
        pieces.open();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        if (!workbook.build())
            state.SkipWithError("no workbook");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(BM_EditorWorkbookOfLargeProject)->UseManualTime()->Iterations(5);
BENCHMARK(BM_EditorOpensLargeProject)->UseManualTime()->Iterations(5);
BENCHMARK(BM_EditorKeystrokeInLargeProject)->UseManualTime()->Iterations(50);
BENCHMARK(BM_EditorEnterAddsRow)->UseManualTime()->Iterations(30)->Arg(20)->Arg(10000);
// 0 a row switched off or on, 1 a row deleted, 2 a material chosen.
BENCHMARK(BM_EditorSingleEdit)->UseManualTime()->Iterations(20)->ArgName("edit")->Arg(0)->Arg(1)->Arg(2);
