#include "state/PubValue.h"
#include "support/TestDevice.h"
#include "viewer/PlanFixtures.h"
#include "viewer/ResultViewer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Tavrin_ViewerPlugin)

namespace {

constexpr int FirstDrawingDelayMs = 500;

// Runs the event loop until the window has shown a frame after the condition came true.
void frameAfter(QQuickView &view, const std::function<bool()> &condition)
{
    QEventLoop loop;
    QTimer poll;
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!met && condition()) {
            met = true;
            view.update();
        }
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
        if (met)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

std::unique_ptr<QQuickView> viewerWindow()
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(360, 640);
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tavrin/Viewer/DuzovaPage.qml")));
    view->show();
    return view;
}

// From the screen's creation to the frame that shows the first drawing of a result with 200 layouts, less the
// fixed delay before it.
void BM_ViewerFirstDrawing200Layouts(benchmark::State &state)
{
    const TestDevice device;
    PubValue::JSON = PlanFixtures::many(200, 20);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto view = viewerWindow();
        frameAfter(*view, [&] { return view->rootObject() && view->rootObject()->property("drawn").toBool(); });
        state.SetIterationTime(std::max(0.0, double(timer.nsecsElapsed()) / 1e9 - FirstDrawingDelayMs / 1000.0));
    }
}

// A tap on another tab of a result whose layouts hold 500 pieces each, to the frame that shows it.
void BM_ViewerSwitchTo500Pieces(benchmark::State &state)
{
    const TestDevice device;
    PubValue::JSON = PlanFixtures::many(4, 500);
    const auto view = viewerWindow();
    frameAfter(*view, [&] { return view->rootObject() && view->rootObject()->property("drawn").toBool(); });
    auto *viewer = view->rootObject()->property("viewer").value<ResultViewer *>();
    int next = 1;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        viewer->select(next);
        next = (next + 1) % 4;
        frameAfter(*view, [] { return true; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// The geometry alone: one sheet of 500 pieces as shapes.
void BM_SheetGeometry500Pieces(benchmark::State &state)
{
    const QJsonObject result = PlanFixtures::many(1, 500);
    ResultViewer viewer;
    viewer.load(result, 0, ResultReading::LengthUnit::Centimetres);
    for (auto _ : state)
        benchmark::DoNotOptimize(viewer.sheetLayout(1280));
}

} // namespace

BENCHMARK(BM_ViewerFirstDrawing200Layouts)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ViewerSwitchTo500Pieces)->UseManualTime()->Iterations(20);
BENCHMARK(BM_SheetGeometry500Pieces);
