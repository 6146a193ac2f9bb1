#pragma once

#include "optimization/OptimizationResult.h"

#include <QList>
#include <QString>

// One dash of an edge-band mark, in the caller's coordinates.
struct EdgeBandDash
{
    QString side;
    double value = 0;
    double x = 0, y = 0, width = 0, height = 0;
};

// Turns a piece's edge bands into dashed marks just inside its rectangle; the viewer draws them in pixels, the PDF
// report in points (unit 0.65).
class PieceEdgeBands
{
public:
    PieceEdgeBands() = delete;

    // The sides Left, Top, Right, Bottom in turn, each side's dashes in order along it; empty for a rectangle that
    // is not finite or not above 0.
    static QList<EdgeBandDash> rectangles(const PlacedPiece &piece, double x, double y, double width, double height,
                                          double unit = 1);
};
