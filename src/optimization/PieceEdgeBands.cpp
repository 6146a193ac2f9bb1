/*
 * Marks each side of a piece whose band value is above 0 with a centred row of dashes just inside
 * the rectangle. An unusable rectangle yields no marks; otherwise the inset, thickness and dash
 * count scale with the unit, and small rectangles shrink them. Top is at y and Bottom at y +
 * height.
 */
#include "optimization/PieceEdgeBands.h"

#include <cmath>

using namespace Qt::StringLiterals;

QList<EdgeBandDash> PieceEdgeBands::rectangles(const PlacedPiece &piece, double x, double y, double width,
                                               double height, double unit)
{
    QList<EdgeBandDash> dashes;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)
        || !std::isfinite(unit) || width <= 0 || height <= 0 || unit <= 0)
        return dashes;

    const struct
    {
        QString name;
        double value;
    } sides[] = {
        {u"Left"_s, piece.boundLeft},
        {u"Top"_s, piece.boundTop},
        {u"Right"_s, piece.boundRight},
        {u"Bottom"_s, piece.boundBottom},
    };
    // The eighths leave at least three quarters of a side for its dashes, however small the
    // rectangle.
    const double inset = std::min({2 * unit, width / 8, height / 8});
    for (const auto &side : sides) {
        // Negated so that a NaN value is skipped too.
        if (!(side.value > 0))
            continue;
        const double thickness = std::min({(side.value >= 4 ? 2.5 : 1.25) * unit, width / 4, height / 4});
        const bool across = side.name == u"Top" || side.name == u"Bottom";
        const double run = (across ? width : height) - 2 * inset;
        const double dash = 5 * unit, gap = 3 * unit;
        // n dashes have n - 1 gaps, hence the added gap. With unit 1, width 100 and inset 2, run
        // is 96: floor(99 / 8) = 12 dashes span 93, and an offset of 1.5 centres them.
        const int count = std::max(1, int(std::floor((run + gap) / (dash + gap))));
        const double length = std::min(dash, run);
        const double offset = (run - (count * length + (count - 1) * gap)) / 2;
        for (int k = 0; k < count; ++k) {
            const double p = inset + offset + k * (length + gap);
            EdgeBandDash mark{.side = side.name, .value = side.value};
            if (side.name == u"Top")
                mark = {side.name, side.value, x + p, y + inset, length, thickness};
            else if (side.name == u"Bottom")
                mark = {side.name, side.value, x + p, y + height - inset - thickness, length, thickness};
            else if (side.name == u"Left")
                mark = {side.name, side.value, x + inset, y + p, thickness, length};
            else
                mark = {side.name, side.value, x + width - inset - thickness, y + p, thickness, length};
            dashes.append(mark);
        }
    }
    return dashes;
}
