/*
 * Runs the registered benchmarks within one sandbox and one Qt application, both created before
 * them and outliving them.
 */
#include "support/Sandbox.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const Sandbox sandbox;
    const QGuiApplication application(argc, argv);
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
