/*
 * Draws a yellow notice, 36 points high and with its top edge at y, that gives the number of
 * pieces left unplaced.
 */
#include "report/PdfReportParts.h"

using namespace Qt::StringLiterals;

namespace PdfReportParts {

void drawUnplacedPieces(Build &build, double unplaced, double y)
{
    // Written as a negation so that NaN draws nothing, like zero.
    if (!(unplaced > 0))
        return;
    Layer &layer = build.canvas.over();
    layer.fillRect(Left, y - 36, ContentWidth, 36, QColor(0xFFF8DB));
    layer.strokeRect(Left, y - 36, ContentWidth, 36, QColor(0xF4C94A), 0.7);
    layer.phrase(PdfReport::fmtFa(unplaced) + u" "_s + t("duzova.unplacedPieces"), 10, true, QColor(0x5B3A00),
                 Align::Center, PdfCanvas::PageWidth / 2, y - 23, reading());
}

} // namespace PdfReportParts
