/*
 * Adds up the grid's figures in one pass and signals only when a shown text changes.
 */
#include "editor/ProjectSummary.h"

#include "core/Numbers.h"

#include <cmath>

void ProjectSummary::compute(const QList<double> &widths, const QList<double> &heights, const QList<double> &counts,
                             bool bars, bool millimetres)
{
    double pieces = 0;
    double total = 0;
    // The lists run in parallel by row, and heights is read only for sheets. Two sheets of 1000 x
    // 500 mm give 1000 * 500 * 2 / 1e6 = 1.
    for (qsizetype i = 0; i < widths.size(); ++i) {
        pieces += counts[i];
        if (bars)
            total += widths[i] * counts[i] / (millimetres ? 1000.0 : 100.0);
        else
            total += widths[i] * heights[i] * counts[i] / (millimetres ? 1e6 : 1e4);
    }
    const double rounded = Numbers::rounded(total, 2);
    const QString rows = QString::number(widths.size());
    const QString piecesText = Numbers::toText(pieces);
    const QString totalText = Numbers::toText(rounded);
    // Compared as texts, so a change lost in rounding sends no signal.
    if (rows == m_rows && piecesText == m_pieces && totalText == m_total)
        return;
    m_rows = rows;
    m_pieces = piecesText;
    m_total = totalText;
    Q_EMIT changed();
}
