/*
 * Times the home screen from a new QML engine to its first swapped frame. The database is filled
 * once before the loop; each iteration then opens it as the shared DbTransaction, builds engine,
 * window and screen, and waits in an event loop for the frame. The time is measured by hand, so
 * opening the database before it and the teardown after it are not counted.
 */
#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "state/PubValue.h"
#include "support/TestDevice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

// A statically linked QML module has to be imported by name, or the engine cannot find its types.
Q_IMPORT_QML_PLUGIN(Tavrin_HomePlugin)

namespace {

// From nothing to the home's first frame, with a workshop's 2,000 projects of five pieces, every other optimized.
void BM_HomeOpensWith2000Projects(benchmark::State &state)
{
    const TestDevice device;
    QTemporaryDir folder;
    const QString path = folder.filePath("tavrin.db");
    AtomicFile::write(path, AtomicFile::read(":/db/tavrin.db"));
    {
        // The block closes this connection before the loop opens the file again.
        DbTransaction db(path);
        db.transaction([&] {
            for (int project = 0; project < 2000; ++project) {
                db.addOrder({0, QStringLiteral("پروژه %1").arg(project), "1403/06/01", "None", 2});
                OrderDetailRow piece;
                piece.orderId = db.getLastOrderId();
                piece.productId = 1 + project % 10;
                for (int row = 0; row < 5; ++row) {
                    piece.count = row + 1;
                    db.addOrderDetails(piece);
                }
                if (project % 2)
                    db.saveOrderResult(piece.orderId, "{}", "{}", 80, 5);
            }
        });
    }
    PubValue::setSecureValue("onceRun", "True");
    PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");

    for (auto _ : state) {
        // A fresh visit reads the database anew.
        DbTransaction::setInstance(std::make_unique<DbTransaction>(path));
        // Started after the database is open, so the figure covers engine, QML loading, queries
        // and drawing.
        QElapsedTimer timer;
        timer.start();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow window;
        window.resize(480, 840);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavrin/Home/HomeScreen.qml")));
        auto *screen = qobject_cast<QQuickItem *>(component.create());
        // Null when the QML failed to load or its root is not a QQuickItem.
        if (!screen) {
            state.SkipWithError(component.errorString().toUtf8().constData());
            return;
        }
        // This sets the visual parent only; ownership stays here, hence the delete below.
        screen->setParentItem(window.contentItem());
        screen->setSize(window.size());
        window.show();
        QEventLoop loop;
        // The frame may be swapped on the render thread. Queued, the quit is delivered once the
        // loop runs, even if the signal came before exec.
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        // Ends the wait after ten seconds if no frame comes; such an iteration is reported with
        // about that time.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The screen goes before the engine and window that it lives in, and before the shared
        // database is released.
        delete screen;
        DbTransaction::setInstance(nullptr);
    }
}

} // namespace

BENCHMARK(BM_HomeOpensWith2000Projects)->UseManualTime()->Iterations(5);
