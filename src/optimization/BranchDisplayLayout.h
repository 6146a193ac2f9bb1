#pragma once

#include <QJsonArray>
#include <QJsonObject>

// A bar's segments rearranged for reading: pieces first, longest first, then remnants and waste, each gap kept in its
// size and place, and the cuts moved along. The viewer's strips and the PDF report both draw this.
struct BranchDisplayLayout
{
    QJsonArray pieces;
    QJsonArray weastRects;
    QJsonArray scrapRects;
    QJsonArray lines;

    // Rearranged copies of the page's lists; the page is left as it is. Segments that overlap or run past the stock
    // length are shown where the result puts them.
    static BranchDisplayLayout create(const QJsonObject &page, double stockLength);

    // The drawn width of a strip: the shortest piece gets 58 px where the strip can grow, up to 24000 px.
    static double oneDimensionalScrollableWidth(double stockLength, const QJsonArray &pieces, double viewWidth);
};
