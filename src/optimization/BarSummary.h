#pragma once

#include "optimization/OptimizationResult.h"
#include "optimization/ResultReading.h"

#include <QHash>
#include <QJsonArray>
#include <QList>

// The totals of a bar result, from its layouts or else from the service's summary; lengths in the length unit.
struct BarMetrics
{
    double profileCount = 0, pieceCount = 0, profileLength = 0, usefulLength = 0;
    double remnantCount = 0, remnantLength = 0, scrapCount = 0, scrapLength = 0;
    double placedPieceCount = 0, usefulPercent = 0, remnantPercent = 0, scrapPercent = 0;
};

namespace BarSummary {

// Summary may be null, as for the totals of one material group.
BarMetrics buildOneDimensionalSummaryMetrics(const QJsonArray &pages, const QJsonObject *summary);
// One invoice row per material when the service sent none, priced per metre of net length.
QList<InvoiceRow> buildOneDimensionalInvoiceRows(const QJsonArray &pages, const QHash<qint64, double> &prices,
                                                 ResultReading::LengthUnit unit);
// The price table of the materials: a price text loses its "," and what is no number is 0.
QHash<qint64, double> productPrices();

} // namespace BarSummary
