/*
 * Draws the bars of a group one under another and closes with a box of totals, breaking to a new
 * canvas page when the next map does not fit. Coordinates are points with y up, so moving down the
 * page means subtracting: barGroup() hands barMap() a top edge and gets back the top edge for the
 * next map. Fills and hatching go to the under-layer, lines and texts to the over-layer, so a fill
 * never covers an outline or a number, whatever the order of the calls.
 */
#include "report/PdfReportParts.h"

#include "optimization/BarSummary.h"
#include "optimization/BranchDisplayLayout.h"
#include "optimization/MapLabels.h"

#include <QJsonArray>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace ResultReading;

namespace PdfReportParts {

namespace {

// The bar maps of one material group, and its totals.
class BarMaps
{
public:
    explicit BarMaps(Build &build)
        : canvas(build.canvas)
        , display(build.display)
        , phase(build.phase)
    {
    }

    void barGroup(const QList<ResultPage> &pages);

private:
    double barMap(const ResultPage &page, double top, bool title);
    void aggregate(const QList<ResultPage> &pages, double top);
    void measure(Layer &layer, double x, double width, double y, double value, QColor color);

    PdfCanvas &canvas;
    const PdfDisplay &display;
    // Refers to the string in Build, so the step reached can still be read there after an
    // exception has ended the drawing.
    QString &phase;
};

QJsonArray pagesJson(const QList<ResultPage> &pages)
{
    QJsonArray json;
    for (const ResultPage &page : pages)
        json.append(page.json);
    return json;
}

struct Segment
{
    double start = 0, length = 0;
};

// The ends may come in either order: TopX 300 and BottomX 100 give start 100 and length 200. A
// missing end falls back to the start, which makes the length 0 and lets Width or Length supply
// it.
Segment pieceSegment(const QJsonObject &json)
{
    const double start = summaryNumber(json, {u"TopX", u"X1"}, 0);
    const double end = summaryNumber(json, {u"BottomX", u"X2"}, start);
    double length = std::abs(end - start);
    if (!(length > 0))
        length = summaryNumber(json, {u"Width", u"Length"}, 0);
    return {std::min(start, end), length};
}

void BarMaps::barGroup(const QList<ResultPage> &pages)
{
    double y = Top;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        phase = u"branch/"_s + QString::number(k + 1);
        // A map takes 157 points with the title and 125 without, so 160 and 128 leave a small gap.
        // The last map also reserves 108 for the totals, to keep them on its page: a single bar
        // asks for 160 + 108 = 268.
        const double needed = (k == 0 ? 160 : 128) + (k + 1 == pages.size() ? 108 : 0);
        if (k == 0 || y - needed < Bottom) {
            canvas.newPage();
            y = Top;
        }
        y = barMap(pages[k], y, k == 0);
    }
    if (pages.isEmpty())
        return;
    if (y - 108 < Bottom) {
        canvas.newPage();
        y = Top;
    }
    aggregate(pages, y);
}

// Returns the top edge for the next map. Positions along the bar are mirrored: 0 lies at the right
// end and L at the left.
double BarMaps::barMap(const ResultPage &page, double top, bool title)
{
    Layer &under = canvas.under();
    Layer &over = canvas.over();
    if (title)
        byDirection(over, page.name, 13, false, Ink, Left, Right, top, true);
    constexpr double InfoWidth = 118, BarWidth = ContentWidth - InfoWidth - 10, BarHeight = 38;
    // With the title the bar's upper edge lies 125 - 38 = 87 points below top, without it 55. That
    // leaves room for the info box, which rises 74 above the bar's bottom.
    const double barBottom = top - (title ? 125 : 93);
    const double barTop = barBottom + BarHeight;
    under.fillRect(Left, barBottom, BarWidth, BarHeight, Qt::white);
    double L = oneDimensionalLength(page.json);
    // L divides every position below, so a missing or zero length must not get through.
    if (!(L > 0))
        L = 1;
    const BranchDisplayLayout shown = BranchDisplayLayout::create(page.json, L);
    // Takes the far end of a segment, which is its left edge on paper. With L 600, a segment from
    // 100 to 300 starts at half of BarWidth and is a third of it wide. The lower limit of 0 stops
    // a segment that runs past L from starting left of the bar.
    const auto segmentLeft = [&](double b) { return Left + BarWidth * std::max(0.0, L - b) / L; };
    // At least 0.6 points, so that a very short segment can still be seen.
    const auto segmentWidth = [&](double a, double b) { return std::max(0.6, BarWidth * (b - a) / L); };
    // The line under the bar: the words of remnants and waste, centred on their areas as they are, and the codes
    // placed round them.
    QList<DrawnLabel> captions;
    const double captionLine = PdfCanvas::lineHeight(9);

    const auto rects = [&](const QJsonArray &list, QColor fill, QColor hatchColor, bool crossed, QColor measureColor,
                           const char *captionKey) {
        for (const QJsonValue &value : list) {
            const QJsonObject json = value.toObject();
            const double a = summaryNumber(json, {u"X"}, 0), width = summaryNumber(json, {u"Width"}, 0);
            const double x = segmentLeft(a + width), w = segmentWidth(a, a + width);
            under.fillRect(x, barBottom, w, BarHeight, fill);
            hatch(under, x, barBottom, w, BarHeight, hatchColor, crossed);
            measure(over, x, w, barTop + 12, width, measureColor);
            const QRectF room(x, 0, w, captionLine);
            // An area narrower than 8 points keeps its fill and hatching but gets no word.
            if (w >= 8)
                captions.append({.text = t(captionKey), .box = room, .own = room, .size = 9});
        }
    };
    // These areas are drawn before the pieces; both fill the under-layer, so where they overlap
    // the piece ends up on top.
    rects(shown.weastRects, QColor(0xF1F5F9), QColor(0x94A3B8), false, QColor(0x64748B), "duzova.branch.map.waste");
    rects(shown.scrapRects, QColor(0xFFF1F2), QColor(0xFB7185), true, QColor(0xE11D48), "duzova.branch.map.scrap");

    // The codes go under their segments by the rule of the screen's strips: each within its own segment, smaller
    // where it must be, left out where even the smallest is too wide or would run into a word beside it.
    for (const QJsonValue &value : shown.pieces) {
        const QJsonObject json = value.toObject();
        const Segment s = pieceSegment(json);
        // Without this check the minimum width would draw a sliver for a piece that has no length.
        if (!(s.length > 0))
            continue;
        const double x = segmentLeft(s.start + s.length), w = segmentWidth(s.start, s.start + s.length);
        const QJsonValue color = json.value(u"Color"_s);
        // A piece stays white when colours are switched off, and also when its colour is absent or
        // null.
        const bool colored = display.colorMode && !color.isUndefined() && !color.isNull();
        under.fillRect(x, barBottom, w, BarHeight, colored ? rgb(parseColorAny(color)) : QColor(Qt::white));
        over.strokeRect(x, barBottom, w, BarHeight, Ink, 0.45);
        measure(over, x, w, barTop + 12, s.length, QColor(0x64748B));
        const QString code = firstText(json, {u"Code"});
        const QRectF room(x, 0, w, captionLine);
        if (display.showTags && !code.isEmpty())
            captions.append({.role = DrawnLabel::PieceCode, .text = code, .box = room, .own = room, .size = 9});
    }
    // Labels are placed on a strip that starts at y 0. Only the horizontal centre and the size are
    // used from the result; the baseline is fixed at 12 points below the bar. The callback
    // measures with the same font that phrase() draws with.
    const QList<DrawnLabel> placed
        = placeLabels(captions, QRectF(Left, 0, BarWidth, captionLine), {}, [](const DrawnLabel &label) {
              return QSizeF(PdfCanvas::textWidth(label.text, label.size), PdfCanvas::lineHeight(label.size));
          });
    for (const DrawnLabel &label : placed)
        over.phrase(label.text, label.size, false, QColor(0x475569), Align::Center, label.box.center().x(),
                    barBottom - 12, PdfCanvas::directionOf(label.text));

    for (const QJsonValue &value : shown.lines) {
        const QJsonObject json = value.toObject();
        const double position = summaryNumber(json, {u"X1", u"X2"}, 0);
        // Mirrored like the segments, so a cut at position 0 falls on the right edge.
        const double x = Left + BarWidth * (L - position) / L;
        over.line(x, barBottom, x, barTop, QColor(0x8B1E2D), 0.7);
    }
    // Comes after the pieces and cuts, so the frame lies over the ends of their lines.
    over.strokeRect(Left, barBottom, BarWidth, BarHeight, Ink, 0.8);

    // BarWidth was reduced by the box width and this gap of 10, so the box ends exactly at Left +
    // ContentWidth.
    const double boxLeft = Left + BarWidth + 10;
    const double boxBottom = barBottom - 18;
    const double boxTop = boxBottom + 92;
    under.fillRect(boxLeft, boxBottom, InfoWidth, 92, QColor(0xFAFAFA));
    over.strokeRect(boxLeft, boxBottom, InfoWidth, 92, QColor(0xE2E8F0), 0.6);
    const QJsonObject report = reportOf(page.json);
    // Without a count in the report, the number of cut lines in the layout stands in.
    const double cuts = summaryNumber(report, {u"CountCuts", u"CutCount"}, double(shown.lines.size()));
    const double count = summaryNumber(page.json, {u"Count"}, 1);
    const QString lines[3] = {
        t("duzova.branch.map.length") + u": "_s + PdfReport::fmtFa(sourceLengthToCentimeters(L, display.unit))
            + u"cm"_s,
        t("duzova.branch.map.cuts") + u": "_s + PdfReport::fmtFa(cuts),
        t("duzova.branch.map.count") + u": "_s + PdfReport::fmtFa(count),
    };
    // Baselines lie 24, 50 and 76 points below the top of the 92-point box.
    for (int i = 0; i < 3; ++i) {
        over.phrase(lines[i], i == 0 ? 10 : 9, false, i == 0 ? Ink : QColor(0x475569), Align::Center,
                    boxLeft + InfoWidth / 2, boxTop - 24 - 26 * i, reading());
    }
    // The info box reaches 18 points below the bar, which leaves 14 free before the next map.
    return barBottom - 32;
}

// Draws a dimension line with a tick at each end and the value centred above it. The value is left
// out when it would not fit with 3 points to spare: a text 20 points wide needs a width of 23. The
// line itself is still drawn.
void BarMaps::measure(Layer &layer, double x, double width, double y, double value, QColor color)
{
    if (!(width > 0))
        return;
    layer.line(x, y, x + width, y, color, 0.45);
    layer.line(x, y - 3, x, y + 3, color, 0.45);
    layer.line(x + width, y - 3, x + width, y + 3, color, 0.45);
    const QString text = PdfReport::fmtFa(value);
    if (width >= PdfCanvas::textWidth(text, 7) + 3)
        layer.run(text, 7, color, x + width / 2, y + 4);
}

// The box hangs 96 points down from top, within the 108 that barGroup() keeps free.
void BarMaps::aggregate(const QList<ResultPage> &pages, double top)
{
    canvas.under().fillRect(Left, top - 96, ContentWidth, 96, QColor(0xFAFAFA));
    canvas.over().strokeRect(Left, top - 96, ContentWidth, 96, QColor(0xE2E8F0), 0.6);
    // The group's own layouts only: the result's summary covers every material.
    const BarMetrics m = BarSummary::buildOneDimensionalSummaryMetrics(pagesJson(pages), nullptr);
    const auto meters = [&](double length) { return PdfReport::fmtFa(sourceLengthToMeters(length, display.unit)); };
    const QString items[5][2] = {
        {t("duzova.report.pieceCount"), PdfReport::fmtFa(m.placedPieceCount)},
        {t("duzova.branch.report.piecesLength"), meters(m.usefulLength) + u" m"_s},
        {t("duzova.branch.report.profileLength"), meters(m.profileLength) + u" m"_s},
        {t("duzova.branch.report.wasteLength"), meters(m.remnantLength + m.scrapLength) + u" m"_s},
        {t("duzova.report.usePercent"), PdfReport::fmtFa(m.usefulPercent) + percentSign()},
    };
    const double cell = ContentWidth / 5;
    for (int k = 0; k < 5; ++k) {
        // Right-to-left reports fill the cells from the right: item 0 goes to column 4, item 4 to
        // column 0.
        const int column = rtl() ? 4 - k : k;
        const double cx = Left + cell * column + cell / 2;
        // The value stands above its label and keeps left-to-right order in either language, so
        // that its unit stays behind the number.
        canvas.over().phrase(items[k][1], 10, false, Ink, Align::Center, cx, top - 96 + 57, Direction::LeftToRight);
        canvas.over().phrase(items[k][0], 9, false, QColor(0x475569), Align::Center, cx, top - 96 + 29, reading());
    }
}

} // namespace

void drawBarGroup(Build &build, const QList<ResultPage> &pages)
{
    BarMaps(build).barGroup(pages);
}

} // namespace PdfReportParts
