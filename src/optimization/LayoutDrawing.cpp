/*
 * Turns a result page into flat lists of shapes and labels: a sheet as a plan in two dimensions, a
 * bar as one horizontal strip. Both builders settle a scale first and then convert positions from
 * length units to drawing units. The sheet gathers its layers apart and joins them at the end,
 * while the bar appends straight to the final list, so there the order of the steps is the
 * painting order. Labels leave here with a wished-for box and the area they name; extent() and
 * fitInto() serve the later step that measures the text and moves the boxes.
 */
#include "optimization/LayoutDrawing.h"

#include "core/Numbers.h"
#include "optimization/BranchDisplayLayout.h"
#include "optimization/PieceEdgeBands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using ResultReading::summaryNumber;

namespace {

constexpr quint32 Black = 0x000000;

bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

DrawnShape rect(double x, double y, double w, double h, quint32 color, double alpha = 1)
{
    return {.x = x, .y = y, .width = w, .height = h, .color = color, .alpha = alpha};
}

DrawnShape segment(double x1, double y1, double x2, double y2, quint32 color, double alpha, double thickness = 1)
{
    return {.line = true, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .thickness = thickness, .color = color, .alpha = alpha};
}

void addSegment(QList<DrawnShape> &out, double x1, double y1, double x2, double y2, quint32 color, double alpha)
{
    // Strokes under half a unit, such as a hatch line that just grazes a corner, would show as
    // specks.
    if (std::hypot(x2 - x1, y2 - y1) < 0.5)
        return;
    out.append(segment(x1, y1, x2, y2, color, alpha));
}

// The four strips lie inside the rectangle, so a border does not enlarge what it frames. They
// overlap at the corners, which does not show because they are opaque.
void addBorder(QList<DrawnShape> &out, double x, double y, double w, double h, double t, quint32 color)
{
    out.append(rect(x, y, w, t, color));
    out.append(rect(x, y + h - t, w, t, color));
    out.append(rect(x, y, t, h, color));
    out.append(rect(x + w - t, y, t, h, color));
}

// Huge or far-off areas are cut to the sheet, so that their hatch stays as long as what is seen.
bool clipTo(double &x, double &y, double &w, double &h, double maxW, double maxH)
{
    const double left = std::max(0.0, x), top = std::max(0.0, y);
    const double right = std::min(maxW, x + w), bottom = std::min(maxH, y + h);
    // An area that merely touches the sheet's edge has no extent left and is dropped, with the
    // arguments unchanged. Otherwise they are overwritten: x = -10, w = 50 on a sheet 100 wide
    // becomes x = 0, w = 40.
    if (!(right > left) || !(bottom > top))
        return false;
    x = left, y = top, w = right - left, h = bottom - top;
    return true;
}

// The text gives the width and height as passed, while the box is the drawn rectangle, so an area
// cut to the sheet still reports its full size.
DrawnLabel sizeLabel(double width, double height, const QRectF &box, bool upright, const DrawingOptions &options)
{
    const int size = scaledFontSize(options.areaText, options.fontScale);
    // A size enlarged by the display setting may fall back to the size it has unenlarged.
    return {.text = plainNumber(width) + u"×"_s + plainNumber(height),
            .box = box,
            .own = box,
            .upright = upright,
            .size = size,
            .smallest = std::min(size, options.areaText),
            .color = Black,
            .backing = options.backing};
}

// The size that is placed and cut, which is less than the piece's ordered size where its bands are taken off the
// cut; the ordered size where the corners give none.
double cutSize(double from, double to, double ordered)
{
    // The corners may come in either order: 607.5 and 10 give 597.5 even where 600 was ordered.
    // Equal corners give 0 and so fall back to the ordered size.
    const double span = std::abs(to - from);
    return std::isfinite(span) && span > 0 ? span : ordered;
}

// Marks what was added to the list since `from` as belonging to that owner.
template <typename List, typename Role>
void tag(List &list, qsizetype from, Role role, int owner)
{
    // Callers note the list's size before they append and pass it as `from`, so entries of earlier
    // owners keep their tags.
    for (qsizetype i = from; i < list.size(); ++i) {
        list[i].role = role;
        list[i].owner = owner;
    }
}

} // namespace

QRectF DrawnLabel::extent(QSizeF text) const
{
    // Laid out in the box's own frame, which is turned for an upright label.
    const double bw = upright ? box.height() : box.width(), bh = upright ? box.width() : box.height();
    // Centred unless a flag says otherwise. A text larger than the box gets a negative offset and
    // sticks out evenly on both sides.
    double lx = (bw - text.width()) / 2, ly = (bh - text.height()) / 2;
    if (align & Qt::AlignLeft)
        lx = 0;
    else if (align & Qt::AlignRight)
        lx = bw - text.width();
    if (align & Qt::AlignTop)
        ly = 0;
    else if (align & Qt::AlignBottom)
        ly = bh - text.height();
    // The backing widens the covered area on all four sides, so neighbours are kept off the white
    // margin as well as the text.
    const double m = std::max(0.0, backing);
    QRectF local(lx - bw / 2 - m, ly - bh / 2 - m, text.width() + 2 * m, text.height() + 2 * m);
    // Coordinates are relative to the box's centre here, so a quarter turn anticlockwise maps (x,
    // y) to (y, -x): the text's right end goes to the top and its top edge to the left.
    if (upright)
        local = QRectF(local.top(), -local.right(), local.height(), local.width());
    return local.translated(box.center());
}

void DrawnLabel::fitInto(const QRectF &bounds, QSizeF text)
{
    const QRectF e = extent(text);
    // Works on one axis at a time. Within bounds 0 to 100, a label from 90 to 120 moves by -20;
    // one longer than 100 is centred and sticks out at both ends.
    auto shift = [](double from, double to, double low, double high) {
        if (to - from > high - low)
            return (low + high) / 2 - (from + to) / 2;
        return from < low ? low - from : to > high ? high - to : 0.0;
    };
    // The box alone moves. `own` stays on the piece or area, so the label can still be matched to
    // what it names.
    box.translate(shift(e.left(), e.right(), bounds.left(), bounds.right()),
                  shift(e.top(), e.bottom(), bounds.top(), bounds.bottom()));
}

int scaledFontSize(int base, double fontScale)
{
    // Rounded down, so 12 at a scale of 1.3 gives 15.
    return std::max(1, static_cast<int>(std::floor(base * fontScale)));
}

QString plainNumber(double value)
{
    // An empty text makes placeLabels() skip the label.
    if (!std::isfinite(value))
        return {};
    // Fixed notation avoids exponents. The zeros are chopped before the point, so 120.000000
    // becomes "120." and then "120", and the zero of 120 itself survives.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and would otherwise read as
    // "-0".
    return text == u"-0"_s ? u"0"_s : text;
}

void LayoutDrawing::remnantHatch(QList<DrawnShape> &out, double x, double y, double w, double h)
{
    const double step = 12 * std::sqrt(2.0);
    int lines = 0;
    // k runs from the top-left corner's sum to the bottom-right corner's. The first line touches
    // just the top-left corner, has no length, and is dropped by addSegment().
    for (double k = x + y; k <= x + w + y + h && lines < MaxHatchLines; k += step, ++lines) {
        QList<QPointF> points;
        auto take = [&](double px, double py) {
            if (px >= x - 1e-9 && px <= x + w + 1e-9 && py >= y - 1e-9 && py <= y + h + 1e-9)
                points.append({px, py});
        };
        // The line is met with the left, right, top and bottom edges in turn; take() keeps the
        // points that lie on the rectangle, with a little tolerance for rounding.
        take(x, k - x);
        take(x + w, k - x - w);
        take(k - y, y);
        take(k - y - h, y + h);
        if (points.size() >= 2)
            addSegment(out, points[0].x(), points[0].y(), points[1].x(), points[1].y(), 0x666666, 0.35);
    }
}

void LayoutDrawing::barHatch(QList<DrawnShape> &out, double x, double y, double w, double h, quint32 color, bool cross)
{
    for (int pass = 0; pass < (cross ? 2 : 1); ++pass) {
        // Counted anew in each pass, so the falling lines get their own limit.
        int lines = 0;
        // t is where a rising line meets the bottom edge's level, measured from x. It starts at -h
        // so that the lines entering through the left edge are included.
        for (double t = -h; t <= w && lines < MaxHatchLines; t += 7, ++lines) {
            // Cuts the line to the rectangle's width. With w = 10, h = 28 and t = -21, a is 0 and
            // b is 7, so the stroke runs from 7 below the top at the left edge up to the top edge
            // 7 further right.
            const double a = std::max(0.0, t), b = std::min(w, t + h);
            if (pass == 0)
                addSegment(out, x + a, y + h - (a - t), x + b, y + h - (b - t), color, 0.65);
            else
                addSegment(out, x + a, y + a - t, x + b, y + b - t, color, 0.65);
        }
    }
}

LayoutDrawing LayoutDrawing::sheet(const ResultPage &page, double viewWidth, const DrawingOptions &options)
{
    LayoutDrawing drawing;
    const double s = options.scale > 0 ? options.scale : 0.95 * viewWidth / page.width;
    // A page width of 0 gives an infinite scale, which is refused here. The view's width must be
    // positive even with a fixed scale, because it also limits the height below.
    if (!(s > 0) || !std::isfinite(s) || !(viewWidth > 0))
        return drawing;
    drawing.scale = s;
    // The border size replaces the page size where it is usable, but the scale still comes from
    // the page's width: a view of 1000 and a page of 2000 give 0.475, so a border width of 1900 is
    // drawn 902.5 wide.
    const double ws = (std::isfinite(page.borderWidth) && page.borderWidth > 0 ? page.borderWidth : page.width) * s;
    const double hs = (std::isfinite(page.borderHeight) && page.borderHeight > 0 ? page.borderHeight : 0) * s;
    drawing.width = ws;
    // A very long sheet ends at a hundred view widths; areas are clipped to this height, and
    // pieces that start below it are skipped.
    drawing.height = std::min(hs, 100 * viewWidth);

    // Kept apart so that the painting order does not depend on the order of the loops. Area
    // borders go to `lines` and so lie above the pieces.
    QList<DrawnShape> waste, pieces, lines, bands;
    QList<DrawnLabel> &labels = drawing.labels;
    const quint32 remnantFill = options.colorMode ? 0xDDDDDD : 0xFFFFFF;
    auto areaLabel = [&](double width, double height, double x, double y, double w, double h, bool upright) {
        if (options.showDims)
            labels.append(sizeLabel(width, height, QRectF(x, y, w, h), upright, options));
    };
    // Called once per drawn area, after its shapes and label are appended. areaCount serves as the
    // next owner number, so skipped areas leave no gaps.
    auto tagArea = [&](const std::tuple<qsizetype, qsizetype, qsizetype> &marks) {
        tag(waste, std::get<0>(marks), DrawnShape::AreaFill, drawing.areaCount);
        tag(lines, std::get<1>(marks), DrawnShape::AreaBorder, drawing.areaCount);
        tag(labels, std::get<2>(marks), DrawnLabel::AreaSize, drawing.areaCount);
        ++drawing.areaCount;
    };

    for (const ResultRect &r : page.weastRects) {
        if (!finite({r.x, r.y, r.width, r.height}))
            continue;
        double x = r.x * s, y = r.y * s, w = r.width * s, h = r.height * s;
        if (!clipTo(x, y, w, h, ws, drawing.height))
            continue;
        // Taken after the last skip and before the first append, in the order tagArea() reads
        // them: waste, lines, labels.
        const auto marks = std::tuple(waste.size(), lines.size(), labels.size());
        waste.append(rect(x, y, w, h, remnantFill));
        remnantHatch(waste, x, y, w, h);
        addBorder(lines, x, y, w, h, 2, Black);
        areaLabel(r.width, r.height, x, y, w, h, r.height > r.width);
        tagArea(marks);
    }
    // Waste is numbered on from the remnants: after three drawn remnants the first waste area has
    // owner 3.
    const QJsonArray scraps = page.json.value(u"ScrapRects"_s).toArray();
    for (const QJsonValue &value : scraps) {
        const QJsonObject scrap = value.toObject();
        const double width = summaryNumber(scrap, {u"Width"}, 0), height = summaryNumber(scrap, {u"Height"}, 0);
        double x = summaryNumber(scrap, {u"X"}, 0) * s, y = summaryNumber(scrap, {u"Y"}, 0) * s;
        double w = width * s, h = height * s;
        if (!(w > 0) || !(h > 0) || !clipTo(x, y, w, h, ws, drawing.height))
            continue;
        const auto marks = std::tuple(waste.size(), lines.size(), labels.size());
        waste.append(rect(x, y, w, h, 0xFFF1F2));
        barHatch(waste, x, y, w, h, 0xFB7185, true);
        addBorder(lines, x, y, w, h, 2, 0xE11D48);
        areaLabel(width, height, x, y, w, h, h > w);
        tagArea(marks);
    }

    // Parallel to page.pieces by index; it may be shorter, hence the check of i below.
    const QJsonArray pieceJson = page.json.value(u"Pieces"_s).toArray();
    for (qsizetype i = 0; i < page.pieces.size(); ++i) {
        const PlacedPiece &p = page.pieces[i];
        if (!finite({p.topX, p.topY, p.bottomX, p.bottomY}))
            continue;
        // From the smaller corner, so that reversed corners land where the PDF puts them.
        const double x = std::min(p.topX, p.bottomX) * s, y = std::min(p.topY, p.bottomY) * s;
        const double w = std::abs(p.topX - p.bottomX) * s, h = std::abs(p.topY - p.bottomY) * s;
        // Pieces that reach over the sheet's edge are drawn whole, unlike areas, and one that just
        // touches the edge is kept.
        if (x > ws || y > drawing.height || x + w < 0 || y + h < 0)
            continue;
        // White without colour mode; otherwise the raw piece's own colour goes first, and the
        // colour already read into the piece is the fallback.
        const quint32 fill = !options.colorMode ? 0xFFFFFF
            : i < pieceJson.size() && pieceJson[i].toObject().contains(u"Color"_s)
            ? ResultReading::sheetColor(pieceJson[i].toObject().value(u"Color"_s))
            : p.color;
        // The owner is also the index in pieceBoxes, so the count and that list must grow together
        // and after the skips. placeLabels() compares the two when it is handed that list, to let
        // a label stand on its own piece but on no other.
        const int owner = drawing.pieceCount++;
        pieces.append(rect(x, y, w, h, fill));
        drawing.pieceBoxes.append(QRectF(x, y, w, h));
        tag(pieces, pieces.size() - 1, DrawnShape::Piece, owner);
        const qsizetype firstBand = bands.size();
        for (const EdgeBandDash &dash : PieceEdgeBands::rectangles(p, x, y, w, h))
            bands.append(rect(dash.x, dash.y, dash.width, dash.height, 0x202631));
        tag(bands, firstBand, DrawnShape::Band, owner);
        const QRectF box(x, y, w, h);
        if (options.showTags)
            labels.append({.role = DrawnLabel::PieceCode,
                           .owner = owner,
                           .text = p.code,
                           .box = box,
                           .own = box,
                           .size = scaledFontSize(options.codeText, options.fontScale),
                           .color = Black,
                           .besideBacking = options.backing});
        // Both sizes start from the whole piece as their box and differ by alignment and turn.
        // Their role and owner are set by tag() below; left Plain, they would be placed by other
        // rules.
        if (options.showDims) {
            const qsizetype firstSize = labels.size();
            const int size = scaledFontSize(options.sizeText, options.fontScale);
            labels.append({.text = plainNumber(cutSize(p.topX, p.bottomX, p.width)),
                           .box = box,
                           .own = box,
                           .align = Qt::AlignTop | Qt::AlignHCenter,
                           .size = size,
                           .color = Black,
                           .besideBacking = options.backing});
            // The alignment applies in the turned frame, so the top here means the piece's left
            // edge.
            labels.append({.text = plainNumber(cutSize(p.topY, p.bottomY, p.height)),
                           .box = box,
                           .own = box,
                           .align = Qt::AlignTop | Qt::AlignHCenter,
                           .upright = true,
                           .size = size,
                           .color = Black,
                           .besideBacking = options.backing});
            tag(labels, firstSize, DrawnLabel::PieceSize, owner);
        }
    }

    for (const CutLine &c : page.lines) {
        if (!finite({c.x1, c.y1, c.x2, c.y2}))
            continue;
        const double x = std::min(c.x1, c.x2) * s, y = std::min(c.y1, c.y2) * s;
        // A line whose y values differ is drawn upright at its smaller x. Short cuts are kept at
        // least one unit long so that they stay visible.
        const bool horizontal = c.y1 == c.y2;
        const double w = horizontal ? std::max(1.0, std::abs(c.x2 - c.x1) * s) : 1;
        const double h = horizontal ? 1 : std::max(1.0, std::abs(c.y2 - c.y1) * s);
        lines.append(rect(x, y, w, h, Black));
        // The owner is the cut's index in drawing.cuts, which is its size until the cut is
        // appended below; tagging after that would be off by one.
        tag(lines, lines.size() - 1, DrawnShape::Cut, int(drawing.cuts.size()));
        // The saw runs as the result says: along y when both x are equal, from the second point when reversed.
        const bool vertical = c.x1 == c.x2;
        // When the x values differ, the cut runs along x at the first point's y. The thickness is
        // the scale rounded, at least 1: a scale of 2.4 gives 2, and 0.475 gives 1.
        DrawnCut cut{c.x1 * s, c.y1 * s, vertical ? c.x1 * s : c.x2 * s, vertical ? c.y2 * s : c.y1 * s,
                     std::max(1.0, std::round(s))};
        if (c.reverseExecution)
            cut = {cut.toX, cut.toY, cut.fromX, cut.fromY, cut.thickness};
        drawing.cuts.append(cut);
    }
    // The outline comes last among the lines, so it lies over cuts that end at the sheet's edge.
    const qsizetype outline = lines.size();
    addBorder(lines, 0, 0, ws, drawing.height, 1, Black);
    tag(lines, outline, DrawnShape::Outline, -1);

    // The bands come last, because a piece's fill or a cut along its edge would hide them.
    drawing.shapes = waste + pieces + lines + bands;
    return drawing;
}

LayoutDrawing LayoutDrawing::bar(const ResultPage &page, double viewWidth, const DrawingOptions &options,
                                 const QString &remnantWord, const QString &scrapWord)
{
    LayoutDrawing drawing;
    // An unusable length becomes 1, which keeps the divisions by L below defined.
    const double L = page.length > 0 && std::isfinite(page.length) ? page.length : 1;
    const BranchDisplayLayout layout = BranchDisplayLayout::create(page.json, L);
    const double SW = BranchDisplayLayout::oneDimensionalScrollableWidth(L, layout.pieces, std::max(1.0, viewWidth));
    drawing.width = SW;
    drawing.height = 78;
    drawing.scale = SW / L;
    // The strip takes 28 to 56; the measures stand above it, and the 22 units below hold the words
    // and codes, which makes up the height of 78.
    constexpr double top = 28, strip = 28;
    QList<DrawnShape> &out = drawing.shapes;
    out.append(rect(0, top, SW, strip, 0xFFFFFF));

    auto measure = [&](double start, double length, quint32 color, bool always) {
        if (!(length > 0) || !std::isfinite(start))
            return;
        // Cut to the bar's end for drawing, while the label still shows the full length.
        const double end = std::min(L, start + length);
        // Positions are mirrored, so the far end gives the left edge: on a bar of 6000 drawn 1200
        // wide, 0 to 1500 starts at x = 900 and is 300 wide, up to the right end.
        const double x = std::clamp(SW * std::max(0.0, L - end) / L, 0.0, SW);
        const double w = std::min(std::max(1.0, SW * (end - start) / L), SW - x);
        constexpr double y = 21;
        // A thin rule with a tick 9 high at both ends, centred on it.
        out.append(rect(x, y, w, 1, color));
        out.append(rect(x, y - 4, 1, 9, color));
        out.append(rect(x + w - 1, y - 4, 1, 9, color));
        // As the viewer writes numbers: two decimals at most, thousands grouped. Measured where it is painted:
        // a value that does not fit its line is left out, unless it is always shown.
        const QRectF line(x, always ? std::max(0.0, y - 22) : y - 22, w, 19);
        drawing.labels.append({.text = Numbers::grouped(Numbers::toTrimmed(std::abs(length) < 0.005 ? 0 : length, 2)),
                               .box = line,
                               .own = line,
                               .size = 8,
                               .bold = true,
                               .color = color,
                               .room = 7,
                               .optional = !always});
    };
    auto area = [&](const QJsonObject &a, quint32 fill, bool wasteStyle) {
        const double x0 = summaryNumber(a, {u"X"}, 0), width = summaryNumber(a, {u"Width"}, 0);
        if (!(width > 0))
            return;
        const double end = std::min(L, x0 + width);
        const double x = std::clamp(SW * std::max(0.0, L - end) / L, 0.0, SW);
        const double w = std::min(std::max(1.0, SW * (end - x0) / L), std::max(1.0, SW - x));
        out.append(rect(x, top, w, strip, fill));
        // Waste is cross-hatched and remnants are hatched one way, so the two differ without
        // relying on colour.
        barHatch(out, x, top, w, strip, wasteStyle ? 0xFB7185 : 0x94A3B8, wasteStyle);
        const QRectF under(x, top + strip, w, 22);
        drawing.labels.append({.text = wasteStyle ? scrapWord : remnantWord,
                               .box = under,
                               .own = under,
                               .size = 9,
                               .bold = true,
                               .color = wasteStyle ? 0xBE123Cu : 0x475569u,
                               .room = 6});
        // A remnant's measure is kept even where it is wider than its area; that of waste may be
        // left out.
        measure(x0, width, wasteStyle ? 0xE11D48 : 0x64748B, !wasteStyle);
    };
    for (const QJsonValue &v : layout.weastRects)
        area(v.toObject(), 0xF1F5F9, false);
    for (const QJsonValue &v : layout.scrapRects)
        area(v.toObject(), 0xFFF1F2, true);

    for (const QJsonValue &v : layout.pieces) {
        const PlacedPiece p = PlacedPiece::read(v.toObject());
        if (!(p.barLength > 0) || !std::isfinite(p.barLength))
            continue;
        const double start = summaryNumber(v.toObject(), {u"TopX", u"X1"}, 0);
        // A missing end falls back to the start, which the next line reads as no extent given.
        const double finish = summaryNumber(v.toObject(), {u"BottomX", u"X2"}, start);
        // Where both ends are equal the bar length supplies the extent: a start of 200 and a
        // length of 800 give 200 to 1000.
        const double lo = std::min(start, finish), hi = finish == start ? start + p.barLength : std::max(start, finish);
        // Mirrored and cut to the bar: 200 to 1000 on a bar of 6000 becomes 5000 to 5800, which at
        // a width of 1200 is x = 1000 and w = 160.
        const double a = std::max(0.0, L - hi), b = std::min(L, L - lo);
        const double x = std::clamp(SW * a / L, 0.0, SW);
        // At least 2 wide, so that a very short piece does not vanish.
        const double w = std::max(2.0, SW * (b - a) / L);
        out.append(rect(x, top, w, strip, options.colorMode && p.hasColor ? p.color : 0xFFFFFF));
        measure(lo, p.barLength, 0x64748B, false);
        // A code stays under its own segment, smaller where it must, and is left out where even that is too wide.
        const QRectF under(x + 1, top + strip, std::max(1.0, w - 2), 22);
        if (options.showTags && !p.code.isEmpty())
            drawing.labels.append({.role = DrawnLabel::PieceCode,
                                   .text = p.code,
                                   .box = under,
                                   .own = under,
                                   .size = 10,
                                   .bold = true,
                                   .color = 0x172033});
    }
    for (const QJsonValue &v : layout.lines) {
        const double q = summaryNumber(v.toObject(), {u"X1", u"X2"}, 0);
        if (!std::isfinite(q))
            continue;
        // Held one unit inside the strip, as a cut at position 0 would otherwise fall just past
        // the right end.
        out.append(rect(std::clamp(SW * (L - q) / L, 0.0, std::max(0.0, SW - 1)), top, 1, strip, 0x8B1E2D));
    }
    // Painted last, so that the fills and cuts do not cover the frame.
    addBorder(out, 0, top, SW, strip, 1, 0x172033);
    return drawing;
}
