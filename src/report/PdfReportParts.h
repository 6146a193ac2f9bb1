#pragma once

#include "optimization/OptimizationResult.h"
#include "report/PdfCanvas.h"
#include "report/PdfReport.h"

#include <QColor>
#include <QJsonObject>
#include <QString>

// What the parts of the printed report share: the page frame, the build that is under way and the text helpers.
// Each part (sheet maps, bar maps, invoice, statistics, unplaced pieces) is drawn by a file of its own.
namespace PdfReportParts {

using Align = PdfCanvas::Align;
using Direction = PdfCanvas::Direction;
using Layer = PdfCanvas::Layer;

constexpr double Left = 36;
constexpr double Right = 559;
constexpr double Top = 806;
constexpr double Bottom = 36;
constexpr double ContentWidth = 523;

inline const QColor Black(0, 0, 0);
inline const QColor Ink(0x172033);

// One build: the document, the viewer's switches it follows and the step it has reached.
struct Build
{
    PdfCanvas &canvas;
    const PdfDisplay &display;
    QString &phase;
};

QColor rgb(quint32 value);
QString t(const char *key);
bool rtl();
// The language's reading direction.
Direction reading();
// A phrase laid out by direction: right-aligned at the right anchor in right to left, else left-aligned at the left.
// A user's text (a name, a code) reads in the direction of its own letters, as on the screen.
void byDirection(Layer &layer, const QString &text, int size, bool bold, QColor color, double left, double right,
                 double y, bool ownDirection = false);
// The document's value as it stands: no rounding, no localized digits.
QString asText(const QJsonValue &value);
QString percentSign();
// Diagonal lines 7 apart from upper left to lower right, and the other way too when crossed.
void hatch(Layer &layer, double x, double y, double width, double height, QColor color, bool crossed);
// A section's title with its subtitle; returns where the section's content starts.
double sectionTitle(Build &build, const QString &title, const QString &subtitle, double top);

void drawSheetMap(Build &build, const ResultPage &page, int index);
void drawBarGroup(Build &build, const QList<ResultPage> &pages);
// The invoice from a page of its own; returns the y below its note.
double drawInvoice(Build &build, const OptimizationResult &result);
// The statistics at y, or on a new page when they do not fit; returns the y below them.
double drawStatistics(Build &build, const OptimizationResult &result, double y);
void drawUnplacedPieces(Build &build, double unplaced, double y);

} // namespace PdfReportParts
