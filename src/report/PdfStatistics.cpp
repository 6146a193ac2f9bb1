/*
 * Draws the closing table of totals as three rows of four cells. The document's kind picks the set
 * of figures: bar metrics computed from the pages and the summary, or sheet figures read straight
 * from the summary. Both sets fill one list of label and value pairs, so a single loop lays them
 * out, mirrored in right to left.
 */
#include "report/PdfReportParts.h"

#include "optimization/BarSummary.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace ResultReading;

namespace PdfReportParts {

namespace {

constexpr double CellWidth = ContentWidth / 4, CellHeight = 58;

// x and y are the cell's lower-left corner. The value's baseline lies 35 above the bottom and the
// label's 13 above it.
void statisticCell(Layer &layer, double x, double y, const QString &label, const QString &value, bool shaded)
{
    layer.fillRect(x, y, CellWidth, CellHeight, shaded ? QColor(0xFAFCFF) : QColor(Qt::white));
    layer.strokeRect(x, y, CellWidth, CellHeight, QColor(0xE2E8F0), 0.35);
    layer.phrase(value, 11, true, Ink, Align::Center, x + CellWidth / 2, y + CellHeight - 23, Direction::LeftToRight);
    layer.phrase(label, 8, false, QColor(0x64748B), Align::Center, x + CellWidth / 2, y + 13, reading());
}

} // namespace

// The result must have a summary, since it is dereferenced without a check; PdfReport::build calls
// this only when there is one.
double drawStatistics(Build &build, const OptimizationResult &result, double y)
{
    const QJsonObject &json = result.summary()->json;
    const bool bars = isOneDimensionalJson(result.document());
    // Room for the unplaced pieces' box too, so that it stays with the figures.
    const double space = summaryNumber(json, {u"CountUnplacedParts"}, 0) > 0 ? 270 : 228;
    if (y - space < Bottom) {
        build.canvas.newPage();
        y = Top;
    }
    y = sectionTitle(build, t("duzova.statisticsTitle"), t("duzova.statisticsSubtitle"), y);

    QList<std::pair<QString, QString>> cells;
    const auto fa = [](double value) { return PdfReport::fmtFa(value); };
    if (bars) {
        const BarMetrics m
            = BarSummary::buildOneDimensionalSummaryMetrics(result.document().value(u"Pages"_s).toArray(), &json);
        // Lengths are converted from the unit the display was opened with, so a wrong unit would
        // falsify every length in the table.
        const auto meters
            = [&](double length) { return fa(sourceLengthToMeters(length, build.display.unit)) + u" m"_s; };
        cells = {{t("duzova.branch.summary.profileCount"), fa(m.profileCount)},
                 {t("duzova.branch.summary.profileLength"), meters(m.profileLength)},
                 {t("duzova.summary.pieceCount"), fa(m.pieceCount)},
                 {t("duzova.branch.summary.pieceLength"), meters(m.usefulLength)},
                 {t("duzova.branch.summary.remnantCount"), fa(m.remnantCount)},
                 {t("duzova.branch.summary.remnantLength"), meters(m.remnantLength)},
                 {t("duzova.branch.summary.scrapCount"), fa(m.scrapCount)},
                 {t("duzova.branch.summary.wasteLength"), meters(m.scrapLength)},
                 {t("duzova.branch.summary.piecePercent"), fa(m.usefulPercent) + percentSign()},
                 {t("duzova.branch.summary.remnantPercent"), fa(m.remnantPercent) + percentSign()},
                 {t("duzova.branch.summary.wastePercent"), fa(m.scrapPercent) + percentSign()},
                 {t("duzova.branch.summary.placedPiece"), fa(m.placedPieceCount)}};
    } else {
        // A figure the summary lacks prints as 0.
        const auto field = [&](const char *name) { return summaryNumber(json, {QString::fromLatin1(name)}, 0); };
        const QString area = u" m²"_s;
        cells = {{t("duzova.summary.sheetCount"), fa(field("CountSheets"))},
                 {t("duzova.summary.sheetArea"), fa(field("AreaSheets")) + area},
                 {t("duzova.summary.pieceCount"), fa(field("CountParts"))},
                 {t("duzova.summary.pieceArea"), fa(field("AreaParts")) + area},
                 {t("duzova.summary.usePercent"), fa(field("PercentParts")) + percentSign()},
                 {t("duzova.summary.remnantCount"), fa(field("CountWeasts"))},
                 {t("duzova.summary.remnantArea"), fa(field("AreaWeasts")) + area},
                 {t("duzova.summary.remnantPercent"), fa(field("PercentWeasts")) + percentSign()},
                 {t("duzova.summary.wasteCount"), fa(field("CountScraps"))},
                 {t("duzova.summary.wasteArea"), fa(field("AreaScraps")) + area},
                 {t("duzova.summary.wastePercent"), fa(field("PercentScraps")) + percentSign()},
                 {t("duzova.summary.totalPriceWithUnit"), fa(field("Prices"))}};
    }
    // Both branches above must supply exactly twelve cells: fewer would be read past the end, more
    // would not be drawn.
    for (int i = 0; i < 12; ++i) {
        const int row = i / 4;
        // In right to left the first cell goes to column 3, the rightmost.
        const int column = rtl() ? 3 - i % 4 : i % 4;
        statisticCell(build.canvas.over(), Left + column * CellWidth, y - (row + 1) * CellHeight, cells[i].first,
                      cells[i].second, i % 2 == 0);
    }
    // The rows plus a gap of 12, so whatever follows starts 186 below the first row's top.
    return y - (3 * CellHeight + 12);
}

} // namespace PdfReportParts
