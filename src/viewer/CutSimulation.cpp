/*
 * Lays out a drawing's simulation by running one clock through its cuts, pieces and areas in turn.
 */
#include "CutSimulation.h"

#include <algorithm>
#include <cmath>

CutSimulation CutSimulation::plan(const LayoutDrawing &drawing)
{
    CutSimulation simulation;
    double t = 0;
    for (const DrawnCut &cut : drawing.cuts) {
        const double length = std::max(std::abs(cut.toX - cut.fromX), std::abs(cut.toY - cut.fromY));
        // The empty span keeps the list in step with drawing.cuts, which the painter walks by the
        // same index.
        if (!(length >= 0.5)) {
            // Too short to see: skipped without a pause.
            simulation.cuts.append({t, 0});
            continue;
        }
        const double duration = timeFromLength(length);
        simulation.cuts.append({t, duration});
        t += duration + LinePause;
    }
    t += RevealPause;
    for (int i = 0; i < drawing.pieceCount; ++i, t += PieceStep)
        simulation.pieces.append(t);
    for (int i = 0; i < drawing.areaCount; ++i, t += AreaStep)
        simulation.areas.append(t);
    simulation.total = t;
    return simulation;
}

double CutSimulation::timeFromLength(double pixels)
{
    // A cut of 300 pixels takes 0.6 s; up to 140 pixels it is 0.28 s, from 825 on 1.65 s.
    return std::clamp(1.2 * pixels / 600, 0.28, 1.65);
}

double CutSimulation::grown(double progress)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    return 1 - (1 - p) * (1 - p) * (1 - p);
}
