#pragma once

#include "optimization/LayoutDrawing.h"

#include <QList>

// The timeline of a sheet's cut simulation, in seconds: the cuts grow one after another in cutting order, then the
// pieces and after them the remnants and waste come back one by one.
struct CutSimulation
{
    struct Span
    {
        double start = 0, duration = 0;
    };

    QList<Span> cuts;
    QList<double> pieces;
    QList<double> areas;
    double total = 0;

    static constexpr double LinePause = 0.1, RevealPause = 0.15;
    static constexpr double PieceFade = 0.2, PieceStep = 0.41;
    static constexpr double AreaFade = 0.18, AreaLabel = 0.2, AreaStep = 0.26;

    static CutSimulation plan(const LayoutDrawing &drawing);
    // How long a cut of that many pixels takes to grow.
    static double timeFromLength(double pixels);
    // Ease-out cubic.
    static double grown(double progress);
};
