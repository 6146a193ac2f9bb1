/*
 * Adds up bar layouts into totals and into invoice rows. Both walk the same pages, skip those that
 * are not one-dimensional, and scale each report's figures by a multiplier, so that a layout cut
 * several times counts that often. The totals can also draw on the service's summary, while the
 * invoice rows need the price table, which is loaded separately and passed in.
 */
#include "optimization/BarSummary.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace ResultReading;

namespace BarSummary {

namespace {

double round2(double value)
{
    return Numbers::rounded(value, 2);
}

} // namespace

BarMetrics buildOneDimensionalSummaryMetrics(const QJsonArray &pages, const QJsonObject *summary)
{
    BarMetrics m;
    for (const QJsonValue &value : pages) {
        const QJsonObject page = value.toObject();
        if (!isOneDimensionalPage(page))
            continue;
        const QJsonObject r = reportOf(page);
        // At least 1, so the profile count stays 0 only when no bar page was found; the fallback
        // to the summary relies on that.
        const double n = std::max(1.0, summaryNumber(page, {u"Count"}, 1));
        const double f = oneDimensionalReportMultiplier(page, r);
        m.profileCount += n;
        m.profileLength += summaryNumber(r, {u"LengthSheet", u"LengthSheets"}, oneDimensionalLength(page)) * f;
        m.placedPieceCount += summaryNumber(r, {u"CountParts"}, 0) * f;
        m.usefulLength += summaryNumber(r, {u"LengthParts"}, 0) * f;
        // The same quantity may come under several field names, so the alternatives are listed
        // together here and again in the summary branch. A new name has to be added in both
        // places.
        m.remnantCount += summaryNumber(r, {u"CountWeasts", u"CountRemnants", u"CountEdges"}, 0) * f;
        m.remnantLength += summaryNumber(r, {u"LengthWeasts", u"LengthRemnants"}, 0) * f;
        m.scrapCount += summaryNumber(r, {u"CountScraps", u"CountWastes"}, 0) * f;
        m.scrapLength += summaryNumber(r, {u"LengthScraps", u"LengthWastes"}, 0) * f;
    }
    if (m.profileCount == 0 && summary) {
        const QJsonObject &s = *summary;
        m.profileCount = summaryNumber(s, {u"CountSheets", u"CountProfiles", u"CountBranches"}, 0);
        m.profileLength = summaryNumber(s, {u"LengthSheets", u"LengthSheet", u"TotalLength"}, 0);
        m.placedPieceCount = summaryNumber(s, {u"CountParts"}, 0);
        m.usefulLength = summaryNumber(s, {u"LengthParts", u"UsableLength"}, 0);
        m.remnantCount = summaryNumber(s, {u"CountWeasts", u"CountRemnants", u"CountEdges"}, 0);
        m.remnantLength = summaryNumber(s, {u"LengthWeasts", u"LengthRemnants"}, 0);
        m.scrapCount = summaryNumber(s, {u"CountScraps", u"CountWastes"}, 0);
        m.scrapLength = summaryNumber(s, {u"LengthScraps", u"LengthWastes"}, 0);
    }
    // Without a summary nothing is known of unplaced pieces, so the piece count equals the placed
    // count.
    m.pieceCount = m.placedPieceCount;
    if (summary) {
        m.placedPieceCount = summaryNumber(*summary, {u"CountParts"}, m.placedPieceCount);
        // With 18 placed and 2 unplaced pieces and no requested count, the piece count becomes 20.
        m.pieceCount = summaryNumber(*summary, {u"CountRequestedParts"},
                                     m.placedPieceCount + summaryNumber(*summary, {u"CountUnplacedParts"}, 0));
    }
    // Without a bar length the three parts together serve as the whole. If that is 0 too, the
    // percentages stay 0 and no division takes place.
    const double base = m.profileLength > 0 ? m.profileLength : m.usefulLength + m.remnantLength + m.scrapLength;
    if (base > 0) {
        // Each share is rounded on its own, so the three need not add up to 100: equal thirds give
        // 33.33 each and 99.99 together.
        m.usefulPercent = round2(100 * m.usefulLength / base);
        m.remnantPercent = round2(100 * m.remnantLength / base);
        m.scrapPercent = round2(100 * m.scrapLength / base);
    }
    return m;
}

// Pages of one material share a row, in the order in which materials first appear; the name and
// unit price come from the first page.
QList<InvoiceRow> buildOneDimensionalInvoiceRows(const QJsonArray &pages, const QHash<qint64, double> &prices,
                                                 LengthUnit unit)
{
    QList<InvoiceRow> rows;
    QHash<QString, qsizetype> byKey;
    for (const QJsonValue &value : pages) {
        const QJsonObject page = value.toObject();
        if (!isOneDimensionalPage(page))
            continue;
        // A null id counts as no id, so such pages are not merged with each other. The number of
        // rows makes their key unique, because each of them adds a row.
        const bool hasId = page.contains(u"IdProduct"_s) && !page.value(u"IdProduct"_s).isNull();
        // A page without a material makes a row of its own.
        const QString key = hasId ? firstText(page, {u"IdProduct"}) : u"page-"_s + QString::number(rows.size());
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            const qint64 id = qint64(summaryNumber(page, {u"IdProduct"}, 0));
            rows.append({.name = firstText(page, {u"Name", u"Code"}, u""_s),
                         .netLength = 0,
                         .length = 0,
                         .unitPrice = hasId ? prices.value(id, 0) : 0,
                         .price = 0});
            // Holds the row's index, as appending can move the rows. The reference below is taken
            // after the append for the same reason.
            found = byKey.insert(key, rows.size() - 1);
        }
        InvoiceRow &row = rows[*found];
        const QJsonObject r = reportOf(page);
        const double n = std::max(1.0, summaryNumber(page, {u"Count"}, 1));
        const double m = oneDimensionalReportMultiplier(page, r);
        row.netLength += summaryNumber(r, {u"LengthParts"}, 0) * m;
        row.length += summaryNumber(r, {u"LengthSheet"}, oneDimensionalLength(page) * n) * m;
    }
    // Priced only after all pages are added, since the net length grows until then. The parts'
    // length is charged, not the bar's: 12 metres net at 50 give 600.
    for (InvoiceRow &row : rows)
        row.price = sourceLengthToMeters(row.netLength, unit) * row.unitPrice;
    return rows;
}

QHash<qint64, double> productPrices()
{
    QHash<qint64, double> prices;
    try {
        for (const ProductRow &product : DbTransaction::getInstance().loadProducts().rows()) {
            bool ok = false;
            const double price = QString(product.price).remove(u',').trimmed().toDouble(&ok);
            prices.insert(product.id, ok && std::isfinite(price) ? price : 0);
        }
    } catch (const Failure &) {
        // Without the table every row is priced at 0.
    }
    return prices;
}

} // namespace BarSummary
