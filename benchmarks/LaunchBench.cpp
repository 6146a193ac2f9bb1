#include "app/Startup.h"
#include "support/TestDevice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// From nothing to the splash's first frame on the window, on an empty data folder: the seed copy included.
void BM_LaunchToFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        const TestDevice device;
        QElapsedTimer timer;
        timer.start();
        Startup startup;
        startup.start();
        QEventLoop loop;
        QObject::connect(startup.window(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(5);
