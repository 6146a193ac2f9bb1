#include "PlanChecks.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr double Eps = 1e-6;

struct Box
{
    double left, top, right, bottom;
};

QJsonObject noBand()
{
    return {{QStringLiteral("Id"), 0}, {QStringLiteral("Name"), QString()}, {QStringLiteral("Value"), 0}};
}

bool overlap(const Box &a, const Box &b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > Eps
        && std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > Eps;
}

// Whether edge-to-edge cuts, each as wide as the blade, part all the boxes.
bool separable(std::vector<Box> boxes, double blade)
{
    if (boxes.size() < 2)
        return true;
    for (const bool vertical : {true, false}) {
        const auto low = [&](const Box &b) { return vertical ? b.left : b.top; };
        const auto high = [&](const Box &b) { return vertical ? b.right : b.bottom; };
        std::sort(boxes.begin(), boxes.end(), [&](const Box &a, const Box &b) { return low(a) < low(b); });
        std::vector<std::vector<Box>> strips;
        double reach = -INFINITY;
        for (const Box &box : boxes) {
            if (strips.empty() || low(box) >= reach + blade - Eps)
                strips.emplace_back();
            strips.back().push_back(box);
            reach = std::max(reach, high(box));
        }
        if (strips.size() > 1) {
            return std::all_of(strips.begin(), strips.end(),
                               [&](const auto &strip) { return separable(strip, blade); });
        }
    }
    return false;
}

// Plays the cuts in their order: each must run right across one of the parts that the earlier cuts left.
bool sawFollows(const QJsonArray &lines, Box sheet, double blade)
{
    std::vector<Box> parts{sheet};
    const double slack = blade / 2 + Eps;
    for (const QJsonValue &value : lines) {
        const QJsonObject line = value.toObject();
        const double x1 = line[u"X1"].toDouble(), x2 = line[u"X2"].toDouble();
        const double y1 = line[u"Y1"].toDouble(), y2 = line[u"Y2"].toDouble();
        const bool vertical = std::abs(x1 - x2) < Eps;
        bool found = false;
        for (size_t i = 0; i < parts.size() && !found; ++i) {
            const Box part = parts[i];
            if (vertical) {
                const double top = std::min(y1, y2), bottom = std::max(y1, y2);
                if (x1 <= part.left + Eps || x1 >= part.right - Eps || std::abs(top - part.top) > slack
                    || std::abs(bottom - part.bottom) > slack)
                    continue;
                parts[i] = {part.left, part.top, x1, part.bottom};
                parts.push_back({x1, part.top, part.right, part.bottom});
            } else {
                const double left = std::min(x1, x2), right = std::max(x1, x2);
                if (y1 <= part.top + Eps || y1 >= part.bottom - Eps || std::abs(left - part.left) > slack
                    || std::abs(right - part.right) > slack)
                    continue;
                parts[i] = {part.left, part.top, part.right, y1};
                parts.push_back({part.left, y1, part.right, part.bottom});
            }
            found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace

QJsonObject Job::request() const
{
    QJsonArray pieceList, sheetList;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceSpec &p = pieces[i];
        pieceList.append(QJsonObject{{u"IdProduct"_s, 1},
                                     {u"Width"_s, p.width},
                                     {u"Height"_s, p.height},
                                     {u"Count"_s, p.count},
                                     {u"Code"_s, QString::number(i)},
                                     {u"IsRotate"_s, p.rotatable},
                                     {u"BoundLeft"_s, noBand()},
                                     {u"BoundRight"_s, noBand()},
                                     {u"BoundTop"_s, noBand()},
                                     {u"BoundBot"_s, noBand()}});
    }
    for (const StockSpec &s : stock) {
        sheetList.append(QJsonObject{{u"IdProduct"_s, 1},
                                     {u"Width"_s, s.width},
                                     {u"Height"_s, s.height},
                                     {u"Code"_s, s.code},
                                     {u"Count"_s, s.count},
                                     {u"Priority"_s, s.priority},
                                     {u"TrimLeft"_s, s.trim},
                                     {u"TrimRight"_s, s.trim},
                                     {u"TrimTop"_s, bars() ? 0 : s.trim},
                                     {u"TrimBottom"_s, bars() ? 0 : s.trim}});
    }
    const QJsonObject sides{{u"Left"_s, 0}, {u"Right"_s, 0}, {u"Top"_s, 0}, {u"Bot"_s, 0}};
    const QJsonObject setting{
        {u"ManulGutter"_s, sides},
        {u"AutoGutter"_s, QJsonObject{{u"Left"_s, 0}, {u"Right"_s, 10}, {u"Top"_s, 10}, {u"Bot"_s, 0}}},
        {u"MinEdge"_s, margin},
        {u"Thickness"_s, bars() ? 0 : blade},
        {u"ThicknessBranch"_s, bars() ? blade : 0},
        {u"WeastWidth"_s, 0},
        {u"WeastHeight"_s, 0},
        {u"WeastWidthBranch"_s, 0},
        {u"MinimumOneDimensionalRemnantLength"_s, 0},
        {u"Unit"_s, u"CM"_s},
        {u"SheetPriority"_s, priority},
        {u"PiecePriority"_s, u"Auto"_s},
        {u"LessThan"_s, 0},
        {u"IsRotateManual"_s, true},
        {u"IsDecAutoBoundPiece"_s, false},
        {u"cuttingOrigin"_s, corner}};
    const QJsonArray infos{
        QJsonObject{{u"Name"_s, u"MDF"_s}, {u"IdProduct"_s, 1}, {u"IsRotate"_s, false}, {u"Price"_s, u"1000"_s}}};
    return {{u"Pieces"_s, pieceList}, {u"Sheets"_s, sheetList}, {u"Infos"_s, infos}, {u"Setting"_s, setting}};
}

QStringList faultsOf(const Job &job, const QJsonObject &plan)
{
    QStringList faults;
    const bool bars = job.bars();
    std::map<size_t, int> used;
    std::map<QString, int> placed, unplaced;
    double covered = 0, stockArea = 0;
    int sheets = 0, pieceCount = 0;
    const QJsonArray pages = plan[u"Pages"].toArray();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QJsonObject page = pages[p].toObject();
        const QString where = QStringLiteral("page %1: ").arg(p);
        size_t kind = job.stock.size();
        for (size_t k = 0; k < job.stock.size(); ++k) {
            const StockSpec &s = job.stock[k];
            if (page[u"Width"].toDouble() == s.width && page[u"Height"].toDouble() == s.height
                && page[u"Code"].toString() == s.code && page[u"IdProduct"].toInt() == 1)
                kind = k;
        }
        if (kind == job.stock.size()) {
            faults << where + u"echoes no stock"_s;
            continue;
        }
        const StockSpec &stock = job.stock[kind];
        const int count = page[u"Count"].toInt();
        if (count < 1)
            faults << where + u"has no count"_s;
        if (bars && page[u"IsOneDimensional"] != true)
            faults << where + u"is not marked as a bar"_s;
        used[kind] += count;
        sheets += count;
        stockArea += count * stock.width * (bars ? 1 : stock.height);
        const double edge = bars ? stock.trim : std::max(stock.trim, job.margin);
        const Box usable
            = bars ? Box{edge, 0, stock.width - edge, 1} : Box{edge, edge, stock.width - edge, stock.height - edge};
        std::vector<Box> boxes;
        for (const QJsonValue &value : page[u"Pieces"].toArray()) {
            const QJsonObject piece = value.toObject();
            const Box box{piece[u"TopX"].toDouble(), bars ? 0 : piece[u"TopY"].toDouble(), piece[u"BottomX"].toDouble(),
                          bars ? 1 : piece[u"BottomY"].toDouble()};
            const QString code = piece[u"Code"].toString();
            const PieceSpec &asked = job.pieces[code.toUInt()];
            const double w = box.right - box.left, h = box.bottom - box.top;
            const bool upright = std::abs(w - asked.width) < 1e-6 && (bars || std::abs(h - asked.height) < 1e-6);
            const bool turned
                = !bars && asked.rotatable && std::abs(w - asked.height) < 1e-6 && std::abs(h - asked.width) < 1e-6;
            if (!upright && !turned)
                faults << where + u"piece "_s + code + u" has the wrong size or was turned without leave"_s;
            if (box.left < usable.left - Eps || box.top < usable.top - Eps || box.right > usable.right + Eps
                || box.bottom > usable.bottom + Eps)
                faults << where + u"piece "_s + code + u" lies in the trim"_s;
            for (const Box &other : boxes)
                if (overlap(box, other))
                    faults << where + u"pieces overlap"_s;
            boxes.push_back(box);
            placed[code] += count;
            pieceCount += count;
            covered += count * w * h;
        }
        std::vector<Box> all = boxes;
        for (const QJsonValue &value : page[u"WeastRects"].toArray()) {
            const QJsonObject r = value.toObject();
            const Box box{r[u"X"].toDouble(), bars ? 0 : r[u"Y"].toDouble(),
                          r[u"X"].toDouble() + r[u"Width"].toDouble(),
                          bars ? 1 : r[u"Y"].toDouble() + r[u"Height"].toDouble()};
            if (box.left < -Eps || box.right > stock.width + Eps || box.right - box.left <= 0
                || (!bars && (box.top < -Eps || box.bottom > stock.height + Eps || box.bottom - box.top <= 0)))
                faults << where + u"a remnant is empty or off the stock"_s;
            all.push_back(box);
        }
        if (!separable(all, job.blade))
            faults << where + u"pieces and remnants are not a blade apart"_s;
        const QJsonArray lines = page[u"Lines"].toArray();
        if (lines.size() < static_cast<qsizetype>(boxes.size()) - 1)
            faults << where + u"too few cuts"_s;
        for (const QJsonValue &value : lines) {
            const QJsonObject line = value.toObject();
            const double x1 = line[u"X1"].toDouble(), x2 = line[u"X2"].toDouble();
            const double y1 = bars ? 0 : line[u"Y1"].toDouble(), y2 = bars ? 1 : line[u"Y2"].toDouble();
            if (x1 != x2 && y1 != y2)
                faults << where + u"a cut is slanted"_s;
            const Box cut{std::min(x1, x2) - 1e-4, std::min(y1, y2) - 1e-4, std::max(x1, x2) + 1e-4,
                          std::max(y1, y2) + 1e-4};
            for (const Box &b : boxes)
                if (overlap(cut, {b.left + 1e-3, b.top + 1e-3, b.right - 1e-3, b.bottom - 1e-3}))
                    faults << where + u"a cut runs through a piece"_s;
        }
        if (!bars && !sawFollows(lines, {0, 0, stock.width, stock.height}, job.blade))
            faults << where + u"the cuts are not in an order that a saw can follow"_s;
    }
    const QJsonObject summary = plan[u"Summery"].toObject();
    for (const QJsonValue &product : summary[u"UnplacedProducts"].toArray())
        for (const QJsonValue &piece : product.toObject()[u"Pieces"].toArray())
            unplaced[piece.toObject()[u"Code"].toString()] += piece.toObject()[u"UnplacedCount"].toInt();
    for (size_t i = 0; i < job.pieces.size(); ++i) {
        const QString code = QString::number(i);
        if (placed[code] + unplaced[code] != job.pieces[i].count)
            faults << u"piece "_s + code + u" is lost or added"_s;
        if (unplaced[code] == 0)
            continue;
        for (size_t k = 0; k < job.stock.size(); ++k) {
            const StockSpec &s = job.stock[k];
            const PieceSpec &asked = job.pieces[i];
            const double edge = bars ? s.trim : std::max(s.trim, job.margin);
            const double w = s.width - 2 * edge, h = s.height - 2 * edge;
            const bool fits = bars
                ? asked.width <= w
                : (asked.width <= w && asked.height <= h) || (asked.rotatable && asked.height <= w && asked.width <= h);
            if (fits && used[k] < s.count)
                faults << u"piece "_s + code + u" is left out while stock remains"_s;
        }
    }
    for (size_t k = 0; k < job.stock.size(); ++k)
        if (used[k] > job.stock[k].count)
            faults << QStringLiteral("stock %1 is overdrawn").arg(k);
    if (summary[u"CountSheets"].toInt() != sheets || summary[u"CountParts"].toInt() != pieceCount)
        faults << u"the totals are wrong"_s;
    const double share = stockArea > 0 ? 100 * covered / stockArea : 0;
    if (std::abs(summary[u"PercentParts"].toDouble() - share) > 0.01)
        faults << u"PercentParts is not the pieces' share of the stock"_s;
    return faults;
}

QJsonObject withoutTiming(QJsonObject plan)
{
    QJsonObject summary = plan[u"Summery"].toObject();
    summary.remove(u"ElapsedMS");
    plan[u"Summery"] = summary;
    return plan;
}
