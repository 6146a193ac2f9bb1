/*
 * Draws the invoice as a five-column table, measured in lengths for bars and in areas for sheets,
 * over as many pages as it needs. drawInvoice() first collects the rows and adds up the totals,
 * then draws headings, rows, the total row and a note from the top down. Throughout the drawing y
 * is the bottom edge of the last row, and tableRow() takes the bottom edge of the row it draws.
 */
#include "report/PdfReportParts.h"

#include "optimization/BarSummary.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace ResultReading;

namespace PdfReportParts {

namespace {

void tableRow(Layer &layer, const QStringList &values, double y, bool header, bool total)
{
    // The shares add up to 1, so the cells fill ContentWidth exactly.
    static constexpr double Shares[5] = {0.24, 0.22, 0.18, 0.18, 0.18};
    const double height = 30;
    double offset = 0;
    for (int i = 0; i < 5; ++i) {
        const double width = ContentWidth * Shares[i];
        // Offsets run from the reading side. With ContentWidth 500 the second column is 110 wide
        // behind an offset of 120: it starts at Left + 120, or at Right - 230 when the report
        // reads right to left.
        const double x = rtl() ? Right - offset - width : Left + offset;
        offset += width;
        const QColor fill = header ? QColor(0xF8FAFC) : total ? QColor(0xF1F5F9) : QColor(Qt::white);
        layer.fillRect(x, y, width, height, fill);
        layer.strokeRect(x, y, width, height, QColor(0xE2E8F0), 0.35);
        const bool bold = header || total;
        // Only the last cell of the total row, the price, gets the accent colour.
        const QColor color = total && i == 4 ? QColor(0x009966) : Ink;
        // A material's name reads in the direction of its own letters.
        const Direction direction = !rtl() || !(header || i == 0) ? Direction::LeftToRight
            : header                                              ? Direction::RightToLeft
                                                                  : PdfCanvas::directionOf(values.value(i));
        layer.phrase(values.value(i), bold ? 9 : 8, bold, color, Align::Center, x + width / 2, y + height / 2 - 3,
                     direction);
    }
}

} // namespace

// The result must have a summary, which is dereferenced without a check. Returns the y below the
// note, where further content can go on.
double drawInvoice(Build &build, const OptimizationResult &result)
{
    PdfCanvas &canvas = build.canvas;
    const ResultSummary &summary = *result.summary();
    const QJsonObject &json = summary.json;
    const bool bars = isOneDimensionalJson(result.document());
    const QString suffix = bars ? u" m"_s : u" m²"_s;
    const auto meters
        = [&](const QJsonObject &row, Names names) { return summaryLengthMeters(row, names, 0, build.display.unit); };

    QList<QStringList> rows;
    double net = 0, gross = 0, price = 0;
    // Totals are added up from the numbers, before formatting turns them into text.
    const auto addRow = [&](const QString &name, double rowNet, double rowGross, double unitPrice, double rowPrice) {
        net += rowNet;
        gross += rowGross;
        price += rowPrice;
        rows.append({name, PdfReport::fmtFa(rowNet) + suffix, PdfReport::fmtFa(rowGross) + suffix,
                     PdfReport::fmtFa(unitPrice), PdfReport::fmtFa(rowPrice)});
    };
    const QJsonArray rowList = json.value(u"Rows"_s).toArray();
    for (const QJsonValue &value : rowList) {
        const QJsonObject row = value.toObject();
        const double rowNet = bars ? meters(row, {u"NetLength", u"LengthParts", u"UsableLength"})
                                   : summaryNumber(row, {u"NetArea", u"AreaParts"}, 0);
        // A sheet's areas are taken as they stand; only bar lengths are converted from the display
        // unit to metres.
        const double rowGross = bars ? meters(row, {u"Length", u"TotalLength", u"LengthSheet"})
                                     : summaryNumber(row, {u"Area", u"AreaSheet"}, 0);
        addRow(firstText(row, {u"Name"}), rowNet, rowGross, summaryNumber(row, {u"UnitPrice"}, 0),
               summaryNumber(row, {u"Price"}, 0));
    }
    // Without the service's rows a bar result is priced per material, as the viewer's invoice is.
    if (bars && rowList.isEmpty()) {
        // Lengths are converted before addRow(), so the totals add up the same metre values that
        // the rows show.
        const auto rounded = [&](double length) { return sourceLengthToMeters(length, build.display.unit); };
        for (const InvoiceRow &row : BarSummary::buildOneDimensionalInvoiceRows(
                 result.document().value(u"Pages"_s).toArray(), BarSummary::productPrices(), build.display.unit))
            addRow(row.name, rounded(row.netLength), rounded(row.length), row.unitPrice, row.price);
    }
    if (!bars) {
        // By the rule of the statistics, so that a number sent as text counts as well.
        net = summaryNumber(json, {u"AreaParts"}, net);
        // For sheets the total row shows the net area in both area columns; the gross sum of the
        // rows is not used.
        gross = net;
        price = summaryNumber(json, {u"Prices"}, price);
    }

    const QStringList headings
        = {t("duzova.column.name"), bars ? t("duzova.column.netLength") : t("duzova.column.netArea"),
           bars ? t("duzova.column.length") : t("duzova.column.area"), t("duzova.column.unitPrice"),
           t("duzova.column.totalPrice")};
    const QString title = bars ? t("duzova.branch.invoiceTitle") : t("duzova.invoiceTitle");
    const QString subtitle = bars ? t("duzova.branch.invoiceSubtitle") : t("duzova.invoiceSubtitle");

    canvas.newPage();
    double y = sectionTitle(build, title, subtitle, Top);
    tableRow(canvas.over(), headings, y - 30, true, false);
    y -= 30;
    for (const QStringList &row : rows) {
        // A row must leave 68 points above Bottom. With y at Bottom + 98 it still fits, and any
        // lower it starts a new page.
        if (y - 30 < Bottom + 68) {
            canvas.newPage();
            // Continuation pages repeat the title without the subtitle, so the headings go at a
            // fixed 38 points below Top instead of the returned position.
            sectionTitle(build, title, {}, Top);
            tableRow(canvas.over(), headings, Top - 38 - 30, true, false);
            y = Top - 38 - 30;
        }
        y -= 30;
        tableRow(canvas.over(), row, y, false, false);
    }
    // The total row needs its own 30 points and 42 below it, which hold the note. With y below
    // Bottom + 72 it moves to a new page, where it stands without title or headings.
    if (y - 30 < Bottom + 42) {
        canvas.newPage();
        y = Top;
    }
    y -= 30;
    tableRow(canvas.over(),
             {t("duzova.invoiceTotal"), PdfReport::fmtFa(net) + suffix, PdfReport::fmtFa(gross) + suffix, u"—"_s,
              PdfReport::fmtFa(price)},
             y, false, true);
    byDirection(canvas.over(), t("duzova.invoiceNote"), 8, false, QColor(0x94A3B8), Left, Right, y - 16);
    // The note's baseline is 16 points below the total row, so 28 more separate it from what
    // follows.
    return y - 44;
}

} // namespace PdfReportParts
