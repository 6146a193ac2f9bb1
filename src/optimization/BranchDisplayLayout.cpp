/*
 * Rearranges a bar's layout for display: pieces first, longest to shortest, then the remaining
 * areas in their old order. Stored X values are turned into strip positions by subtracting them
 * from the bar length L, and turned back when written. The segments are checked for overlap, dealt
 * into new spans, and the cut lines are then moved along with those spans. A layout that fails the
 * check comes back unchanged. The width helper works on its own and only reads piece lengths.
 */
#include "optimization/BranchDisplayLayout.h"

#include "optimization/ResultReading.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using ResultReading::finiteNumber;

namespace {

constexpr double Tolerance = 0.000001;

struct Slot
{
    QJsonArray *list = nullptr;
    // Position in the list above; it stays valid only while that list keeps its order.
    qsizetype index = 0;
    bool piece = false;
    double length = 0;
    double start = 0;
    int sequence = 0;
    double gap = 0;
    // The new span at this slot's rank along the strip, which another segment may fill. It is not
    // where this slot's own segment goes.
    double displayStart = 0, displayEnd = 0;

    double end() const { return start + length; }
};

// The sequence breaks ties, so the order is fixed even though std::sort is not stable.
bool comparePosition(const Slot *a, const Slot *b)
{
    return a->start != b->start ? a->start < b->start : a->sequence < b->sequence;
}

bool compareDisplayOrder(const Slot *a, const Slot *b)
{
    if (a->piece != b->piece)
        return a->piece;
    if (a->piece && a->length != b->length)
        return a->length > b->length;
    return comparePosition(a, b);
}

struct PieceSpan
{
    double start, end, length;
};

PieceSpan pieceSpan(const QJsonObject &piece)
{
    const double start = finiteNumber(piece, {u"TopX", u"X1"}, 0);
    const double end = finiteNumber(piece, {u"BottomX", u"X2"}, start);
    // The two ends may come in either order.
    double length = std::abs(end - start);
    if (length == 0)
        length = finiteNumber(piece, {u"Width", u"Length"}, 0);
    return {start, end, length};
}

// A strip position of the result's layout moved into the rearranged one.
double mapPosition(double q, const QList<const Slot *> &byPosition)
{
    double previousEnd = 0, previousDisplayEnd = 0;
    for (const Slot *slot : byPosition) {
        if (q < slot->start)
            return previousDisplayEnd + (q - previousEnd);
        // Inside a segment the position is scaled: 200 at the end of an old span 0 to 200 becomes
        // 300 when the new span is 0 to 300. The division needs a length above 0, which holds
        // because only such segments become slots.
        if (q <= slot->end())
            return slot->displayStart + (q - slot->start) / slot->length * (slot->displayEnd - slot->displayStart);
        previousEnd = slot->end();
        previousDisplayEnd = slot->displayEnd;
    }
    // Beyond the last segment, as in a gap, the distance to the previous end is kept.
    return previousDisplayEnd + (q - previousEnd);
}

// Reading from a QJsonArray gives a copy of the record, so it has to be put back after the change.
void setNumber(QJsonArray &list, qsizetype index, const QString &name, double value)
{
    QJsonObject record = list[index].toObject();
    record.insert(name, value);
    list[index] = record;
}

} // namespace

BranchDisplayLayout BranchDisplayLayout::create(const QJsonObject &page, double L)
{
    BranchDisplayLayout layout{page.value(u"Pieces"_s).toArray(), page.value(u"WeastRects"_s).toArray(),
                               page.value(u"ScrapRects"_s).toArray(), page.value(u"Lines"_s).toArray()};
    const BranchDisplayLayout unchanged = layout;
    if (!std::isfinite(L) || L <= 0)
        return unchanged;

    QList<Slot> slots;
    for (qsizetype i = 0; i < layout.pieces.size(); ++i) {
        const PieceSpan span = pieceSpan(layout.pieces[i].toObject());
        // The larger X lies nearer the strip's start: with L = 1000, a piece from 100 to 400
        // starts at 600 and ends at 900.
        if (span.length > 0)
            slots.append({&layout.pieces, i, true, span.length, L - std::max(span.start, span.end)});
    }
    for (QJsonArray *areas : {&layout.weastRects, &layout.scrapRects}) {
        for (qsizetype i = 0; i < areas->size(); ++i) {
            const QJsonObject area = (*areas)[i].toObject();
            const double width = finiteNumber(area, {u"Width"}, 0);
            if (width > 0)
                slots.append({areas, i, false, width, L - finiteNumber(area, {u"X"}, 0) - width});
        }
    }
    for (qsizetype i = 0; i < slots.size(); ++i)
        slots[i].sequence = int(i);

    // These pointers refer into the slot list, which must not grow from here on.
    QList<Slot *> byPosition;
    for (Slot &slot : slots)
        byPosition.append(&slot);
    std::sort(byPosition.begin(), byPosition.end(), comparePosition);
    double previousEnd = 0;
    for (Slot *slot : byPosition) {
        // Segments that overlap or leave the bar cannot be dealt out again without a false
        // picture. The tolerance lets rounding errors through.
        if (slot->start < previousEnd - Tolerance || slot->end() > L + Tolerance)
            return unchanged;
        // The gap belongs to the rank and not to the segment, so the spacing keeps its order along
        // the strip.
        slot->gap = std::max(0.0, slot->start - previousEnd);
        previousEnd = slot->end();
    }

    QList<Slot *> byDisplay = byPosition;
    std::sort(byDisplay.begin(), byDisplay.end(), compareDisplayOrder);
    // Pieces of 200 and 300 with a gap of 5 take 0 to 200 and 205 to 505. Longest first, the spans
    // become 0 to 300 and 305 to 505, so the total length is unchanged.
    double cursor = 0;
    for (qsizetype i = 0; i < byPosition.size(); ++i) {
        cursor += byPosition[i]->gap;
        byPosition[i]->displayStart = cursor;
        cursor += byDisplay[i]->length;
        byPosition[i]->displayEnd = cursor;

        // The i-th segment in reading order takes the i-th span from the left.
        const Slot *placed = byDisplay[i];
        QJsonArray &list = *placed->list;
        if (placed->piece) {
            const QJsonObject record = list[placed->index].toObject();
            setNumber(list, placed->index, u"TopX"_s, L - byPosition[i]->displayEnd);
            setNumber(list, placed->index, u"BottomX"_s, L - byPosition[i]->displayStart);
            // The older pair of names is updated only where the record has it, so that both pairs
            // agree and no field is added.
            if (record.contains(u"X1"_s))
                setNumber(list, placed->index, u"X1"_s, L - byPosition[i]->displayEnd);
            if (record.contains(u"X2"_s))
                setNumber(list, placed->index, u"X2"_s, L - byPosition[i]->displayStart);
        } else {
            setNumber(list, placed->index, u"X"_s, L - byPosition[i]->displayEnd);
        }
    }

    // Sorted only now, because the slots address pieces by index. The largest BottomX is the
    // leftmost piece on the strip, and a piece without one goes last.
    QList<QJsonValue> sorted(layout.pieces.begin(), layout.pieces.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonValue &a, const QJsonValue &b) {
        return finiteNumber(a.toObject(), {u"BottomX"}, -INFINITY)
            > finiteNumber(b.toObject(), {u"BottomX"}, -INFINITY);
    });
    layout.pieces = QJsonArray();
    for (const QJsonValue &piece : sorted)
        layout.pieces.append(piece);

    const QList<const Slot *> positions(byPosition.begin(), byPosition.end());
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        QJsonObject line = layout.lines[i].toObject();
        for (const QString &name : {u"X1"_s, u"X2"_s}) {
            const double value = finiteNumber(line, {name}, NAN);
            // A missing or non-finite coordinate is left as it is.
            if (std::isfinite(value))
                line.insert(name, L - mapPosition(L - value, positions));
        }
        layout.lines[i] = line;
    }
    return layout;
}

// Gives the shortest piece a width of 58: with L = 6000 and a shortest piece of 300, 6000 / 300 *
// 58 = 1160. The cap of 24000 limits what tiny pieces can ask for, but the result is never
// narrower than the view.
double BranchDisplayLayout::oneDimensionalScrollableWidth(double L, const QJsonArray &pieces, double viewWidth)
{
    double shortest = INFINITY;
    for (const QJsonValue &piece : pieces) {
        const double length = pieceSpan(piece.toObject()).length;
        if (length > 0)
            shortest = std::min(shortest, length);
    }
    // Still infinite when no piece has a length, so there is nothing to scale by.
    if (!std::isfinite(shortest))
        return viewWidth;
    return std::max(viewWidth, std::min(24000.0, L / shortest * 58));
}
