#pragma once

#include "optimization/OptimizationResult.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A layout as plain shapes, in drawing units from the top-left corner, in the order they are painted. The screen
// paints it at any zoom, and the PDF report can print the same shapes.
struct DrawnShape
{
    // What the shape belongs to, so that the cut simulation can show the parts in turn.
    enum Role : quint8 { Plain, AreaFill, Piece, AreaBorder, Cut, Outline, Band };
    Role role = Plain;
    // The piece or the area (remnants first, then waste) it belongs to; -1 for none.
    int owner = -1;
    // A filled rectangle, or a straight line of the given thickness from (x, y) to (x2, y2).
    bool line = false;
    double x = 0, y = 0, width = 0, height = 0;
    double x2 = 0, y2 = 0, thickness = 1;
    quint32 color = 0;
    double alpha = 1;
};

struct DrawnLabel
{
    enum Role : quint8 { Plain, AreaSize, PieceCode, PieceSize };
    Role role = Plain;
    int owner = -1;
    QString text;
    // The text is aligned within this box; an upright label reads upwards, turned a quarter anticlockwise about
    // the box's centre, so its own width runs along the box's height.
    QRectF box;
    // The piece or area that the label names.
    QRectF own;
    Qt::Alignment align = Qt::AlignCenter;
    bool upright = false;
    int size = 12;
    // Where the label does not fit at its size it may be set smaller, down to this size, before it is left out; 0
    // leaves that to the rule.
    int smallest = 0;
    bool bold = false;
    quint32 color = 0;
    // A white backing this much larger than the text on every side; none at 0.
    double backing = 0;
    // The backing of a piece's size that stands beside its piece, out of a strip too thin for it, or of a size or
    // code that spills over its piece's edges on paper: there it lies on hatching or lines that would strike it
    // through, as an area's size does.
    double besideBacking = 0;
    // A bar's measure or word needs this much room beside its text: it grows to that, centred on what it names
    // (`own`) and within the bounds, or, when optional, is left out where what it names is narrower.
    double room = 0;
    bool optional = false;

    // What the label covers for a text of that size, backing included, in drawing units.
    QRectF extent(QSizeF text) const;
    // Moves the box so that the label lies within the bounds; centred on them when it cannot.
    void fitInto(const QRectF &bounds, QSizeF text);
};

// A cut as the saw runs it, in drawing units.
struct DrawnCut
{
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    double thickness = 1;
};

struct DrawingOptions
{
    bool colorMode = true;
    bool showDims = true;
    bool showTags = true;
    double fontScale = 1;
    // The labels' text sizes before the scale, and the white margin round an area's size.
    int sizeText = 12, codeText = 10, areaText = 12;
    double backing = 3;
    // Drawing units per length unit; 0 to fit the sheet to 0.95 of the view's width.
    double scale = 0;
};

struct LayoutDrawing
{
    double width = 0, height = 0;
    // Pixels per length unit of the layout.
    double scale = 0;
    QList<DrawnShape> shapes;
    QList<DrawnLabel> labels;
    // Sheets: where each drawn piece lies, which no area's label may cover.
    QList<QRectF> pieceBoxes;
    // Sheets: the cuts in cutting order, and how many pieces and areas were drawn.
    QList<DrawnCut> cuts;
    int pieceCount = 0, areaCount = 0;

    static constexpr int MaxHatchLines = 4000;

    // One sheet at 0.95 of the view's width, or at the options' scale; empty when neither gives a scale.
    static LayoutDrawing sheet(const ResultPage &page, double viewWidth, const DrawingOptions &options);
    // One bar as a strip with its measures above and codes below, position 0 at the right end; 78 high.
    static LayoutDrawing bar(const ResultPage &page, double viewWidth, const DrawingOptions &options,
                             const QString &remnantWord, const QString &scrapWord);
    // The lines x' + y' = k every 12 px, cut to the rectangle.
    static void remnantHatch(QList<DrawnShape> &out, double x, double y, double w, double h);
    // Diagonal lines every 7 px, rising to the right; crossed adds the falling ones.
    static void barHatch(QList<DrawnShape> &out, double x, double y, double w, double h, quint32 color, bool cross);
};

// A text size that follows the display setting: never below 1.
int scaledFontSize(int base, double fontScale);
// The plain decimal form of a number: 45.5, 120.
QString plainNumber(double value);
