/*
 * Holds the report's calculations apart from the database and the screen: measures, shares, slice
 * grouping, colours, and number texts. The functions keep no state between calls, but finish()
 * must have run on the items before slices() copies their shares and colours. Non-finite values
 * pass through finiteOr() before they are formatted.
 */
#include "inventory/ReportFigures.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ReportFigures {

// Shrinks the value one step at a time, with the unit following at 12/22 of it but never below 9:
// a value of 21 gives 11. It stops at 12 even if the text is still too wide.
CentreSizes centreSizes(const std::function<double(const CentreSizes &)> &width, double room)
{
    CentreSizes sizes;
    while (sizes.value > 12 && width(sizes) > room) {
        --sizes.value;
        sizes.unit = std::max(9, int(std::lround(sizes.value * 12.0 / 22)));
    }
    return sizes;
}

quint32 chartColor(int place)
{
    static const quint32 colors[]
        = {0x2B6DEB, 0x078CC5, 0xA54B0B, 0x4A39C6, 0xD7460D, 0xED8500, 0x169B91, 0xB85813, 0x4C8D18, 0x8492A6};
    // Places past the end share the tenth colour, which the merged slice also uses.
    return colors[std::clamp(place, 0, 9)];
}

double parsePrice(const QString &price)
{
    QString text = price;
    // Removes Latin and Arabic thousands separators, so "1,250,000" is read as 1250000.
    text.remove(u',').remove(u'\u066C');
    // Persian digits are not read: such a price counts as 0.
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return 0;
    return Numbers::finiteOr(Numbers::fromText(text.trimmed()), 0);
}

// Profiles are measured in metres and sheets in square metres: two profiles of 300 centimetres
// give 6.
double metric(bool profiles, bool millimetres, double width, double height, double count)
{
    if (profiles)
        return width * count / (millimetres ? 1000.0 : 100.0);
    return width * height * count / (millimetres ? 1000000.0 : 10000.0);
}

void finish(QList<Item> &items)
{
    double total = 0;
    for (const Item &item : items)
        total += item.metric;
    // Ranks pointers, so colours go by size while the items keep their own order in the list.
    QList<Item *> order;
    for (Item &item : items) {
        item.share = total > 0 ? item.metric * 100 / total : 0;
        order.append(&item);
    }
    std::stable_sort(order.begin(), order.end(), [](const Item *a, const Item *b) { return a->metric > b->metric; });
    for (int place = 0; place < order.size(); ++place)
        order[place]->color = chartColor(place);
}

QList<Slice> slices(const QList<Item> &items, const QString &otherName)
{
    QList<Item> order = items;
    std::stable_sort(order.begin(), order.end(), [](const Item &a, const Item &b) { return a.metric > b.metric; });
    QList<Slice> result;
    double total = 0;
    for (const Item &item : order)
        total += item.metric;
    for (int i = 0; i < order.size() && i < 8; ++i)
        result.append({order[i].name, order[i].metric, order[i].share, order[i].color});
    // With 11 items the eight largest stay separate and the other three merge into a ninth slice;
    // with eight or fewer nothing is merged.
    if (order.size() > 8) {
        double rest = 0;
        for (qsizetype i = 8; i < order.size(); ++i)
            rest += order[i].metric;
        result.append({otherName, rest, total > 0 ? rest * 100 / total : 0, chartColor(9)});
    }
    return result;
}

QString localizeDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Maps by offset from U+06F0, so '5' becomes U+06F5.
        if (c >= u'0' && c <= u'9')
            c = QChar(0x06F0 + (c.unicode() - u'0'));
        else if (c == u',')
            c = QChar(0x066C);
    }
    return out;
}

QString formatMoney(double value, bool rtl)
{
    const QString text = Numbers::grouped(Numbers::toFixed(Numbers::finiteOr(value), 0));
    return rtl ? localizeDigits(text) : text;
}

QString formatMetric(double value, bool rtl)
{
    const QString text = Numbers::toTrimmed(Numbers::finiteOr(value), 2);
    return rtl ? localizeDigits(text) : text;
}

QString formatPercent(double share, const QString &sign, bool rtl)
{
    const QString text = Numbers::toFixed(Numbers::finiteOr(share), 0) + sign;
    return rtl ? localizeDigits(text) : text;
}

quint32 lighten(quint32 color)
{
    quint32 out = 0;
    for (int shift : {16, 8, 0}) {
        const int c = int((color >> shift) & 0xFF);
        // Moves each channel 88% of the way to 255, rounding the step down: 43 gains 186 and
        // becomes 229, and the result cannot pass 255.
        out |= quint32(c + int((255 - c) * 0.88)) << shift;
    }
    return out;
}

QString folded(const QString &text)
{
    QString out = text.trimmed().toLower();
    // Persian yeh and kaf become the Arabic letters, so both spellings compare equal. The result
    // is for comparing, not for display.
    out.replace(u'\u06CC', u'\u064A').replace(u'\u06A9', u'\u0643');
    return out;
}

} // namespace ReportFigures
