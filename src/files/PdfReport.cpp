/*
 * Builds the PDF of an optimization result: build checks the input, draws the layouts and the
 * invoice with its statistics, and returns the finished bytes. Sheets are drawn two to a page,
 * while bars are grouped by material, with each group starting on a new page and closing with its
 * totals. Coordinates grow upwards from the bottom of the page, so layouts run from a top value
 * downwards. The phase string is updated along the way and keeps the last step reached when
 * something throws.
 */
#include "files/PdfReport.h"

#include "files/PdfCanvas.h"
#include "localization/I18n.h"
#include "optimization/BarSummary.h"
#include "optimization/BranchDisplayLayout.h"
#include "optimization/OptimizationResult.h"
#include "optimization/PieceEdgeBands.h"

#include <QJsonArray>
#include <QPointF>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace ResultReading;
using Align = PdfCanvas::Align;
using Direction = PdfCanvas::Direction;
using Layer = PdfCanvas::Layer;

namespace {

// Page limits and spacings share one scale: 559 - 36 gives the content width of 523. Change these
// together, since several positions further down are written as plain numbers derived from them.
constexpr double Left = 36;
constexpr double Right = 559;
constexpr double Top = 806;
constexpr double Bottom = 36;
constexpr double ContentWidth = 523;
constexpr double TitleSpace = 18;
constexpr int MapsPerPage = 2;
// (770 - 18) / 2 is 376: two blocks with a gap of 18 fill the 770 between Top and Bottom. The step
// from one block to the next is therefore 394.
constexpr double BlockHeight = (770 - 18) / 2.0;
constexpr int WasteLabelSize = 10;

const QColor Black(0, 0, 0);
const QColor Ink(0x172033);

// Takes the three low bytes and ignores the highest one: 0x3366CC gives red 51, green 102 and blue
// 204.
QColor rgb(quint32 value)
{
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QString t(const char *key)
{
    return I18n::t(QString::fromLatin1(key));
}

bool rtl()
{
    return I18n::isRTL();
}

Direction reading()
{
    return rtl() ? Direction::RightToLeft : Direction::LeftToRight;
}

// A phrase laid out by direction: right-aligned at the right anchor in right to left, else left-aligned at the left.
void byDirection(Layer &layer, const QString &text, int size, bool bold, QColor color, double left, double right,
                 double y)
{
    if (rtl())
        layer.phrase(text, size, bold, color, Align::Right, right, y, Direction::RightToLeft);
    else
        layer.phrase(text, size, bold, color, Align::Left, left, y, Direction::LeftToRight);
}

// The document's value as it stands: no rounding, no localized digits.
QString asText(const QJsonValue &value)
{
    // Fifteen significant digits drop the noise of binary fractions: 0.1 prints as "0.1" and 2440
    // as "2440".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return {};
}

// A missing or null field shows as "-", but an empty string is a value and stays empty.
QString valueOr(const QJsonObject &source, const char *name)
{
    const QJsonValue value = source.value(QLatin1StringView(name));
    return value.isUndefined() || value.isNull() ? u"-"_s : asText(value);
}

QString percentSign()
{
    return rtl() ? u"٪"_s : u"%"_s;
}

// Diagonal lines 7 apart from upper left to lower right, and the other way too when crossed.
void hatch(Layer &layer, double x, double y, double width, double height, QColor color, bool crossed)
{
    // Written as a negation so that NaN is refused too.
    if (!(width > 0) || !(height > 0))
        return;
    // t is where a line would meet the top edge, counted from the left; x1 and x2 cut it to the
    // rectangle. For width 20 and height 10, t = -3 gives x from 0 to 7, running from 7 above the
    // bottom edge down to the bottom edge. The first, t = -10, has no length and is skipped.
    for (double t = -height; t <= width; t += 7) {
        const double x1 = std::max(0.0, t);
        const double x2 = std::min(width, t + height);
        if (!(x2 > x1))
            continue;
        layer.line(x + x1, y + height - (x1 - t), x + x2, y + height - (x2 - t), color, 0.45);
        if (crossed)
            layer.line(x + x1, y + x1 - t, x + x2, y + x2 - t, color, 0.45);
    }
}

// Remnants: lines x + y = k, 8 apart square to them.
void remnantHatch(Layer &layer, double x, double y, double width, double height)
{
    // k changes along an axis while the lines run at 45 degrees, so a distance of 8 between them
    // needs a step of about 11.31 in k.
    const double step = 8 * std::sqrt(2.0);
    for (double k = x + y; k <= x + width + y + height; k += step) {
        QList<QPointF> crossings;
        // A line is known only by k, so each edge fixes one coordinate and gives the other: on the
        // left edge, for example, y is k - x. A crossing counts if it lies within that edge.
        const auto add = [&](double px, double py) {
            if (crossings.size() < 2)
                crossings.append({px, py});
        };
        if (k - x >= y && k - x <= y + height)
            add(x, k - x);
        if (k - x - width >= y && k - x - width <= y + height)
            add(x + width, k - x - width);
        if (k - y >= x && k - y <= x + width)
            add(k - y, y);
        if (k - y - height >= x && k - y - height <= x + width)
            add(k - y - height, y + height);
        if (crossings.size() == 2)
            layer.line(crossings[0].x(), crossings[0].y(), crossings[1].x(), crossings[1].y(), QColor(0x646464), 0.5);
    }
}

// A size text kept until everything else on the sheet is drawn. cx and cy are the centre of its
// box, in page coordinates.
struct SizeLabel
{
    QString text;
    double cx = 0, cy = 0;
    bool vertical = false;
    int size = WasteLabelSize;
};

// The drawn sheet on the page, after scaling, given by its lower left corner; not the sheet's real
// size.
struct Sheet
{
    double left = 0, bottom = 0, width = 0, height = 0;
};

// Draws the text on a white box that is pushed back inside the sheet. The label is taken by value
// because its centre is moved here.
void drawLabel(Layer &layer, SizeLabel label, const Sheet &sheet)
{
    if (label.text.isEmpty() || !std::isfinite(label.cx) || !std::isfinite(label.cy))
        return;
    if (label.size < 6)
        label.size = 10;
    // At size 10 the box is 12 + 3.6 = 15.6 high, and as wide as the text plus 3.6. A vertical
    // label swaps the two.
    const double tw = PdfCanvas::textWidth(label.text, label.size);
    const double th = 1.2 * label.size;
    const double boxWidth = (label.vertical ? th : tw) + 3.6;
    const double boxHeight = (label.vertical ? tw : th) + 3.6;
    const double left = label.cx - boxWidth / 2, right = label.cx + boxWidth / 2;
    const double bottom = label.cy - boxHeight / 2, top = label.cy + boxHeight / 2;
    // The four edges are measured once, before any shift. A box that sticks out by 3 on the left
    // moves right by 3.5, which leaves half a point to the border.
    if (left < sheet.left)
        label.cx += sheet.left - left + 0.5;
    if (right > sheet.left + sheet.width)
        label.cx -= right - (sheet.left + sheet.width) + 0.5;
    if (bottom < sheet.bottom)
        label.cy += sheet.bottom - bottom + 0.5;
    if (top > sheet.bottom + sheet.height)
        label.cy -= top - (sheet.bottom + sheet.height) + 0.5;
    layer.fillRect(label.cx - boxWidth / 2, label.cy - boxHeight / 2, boxWidth, boxHeight, Qt::white);
    // Text is placed by its baseline, so a third of the font size is used to centre it. For
    // vertical text the same shift goes along x.
    if (label.vertical)
        layer.run(label.text, label.size, Black, label.cx + label.size / 3.0, label.cy, true);
    else
        layer.run(label.text, label.size, Black, label.cx, label.cy - label.size / 3.0);
}

// The second name counts only when the first is absent. A first field that is null is still taken,
// and asNumber turns it into 0.
QJsonValue pick(const QJsonObject &json, const char *first, const char *second)
{
    const QJsonValue value = json.value(QLatin1StringView(first));
    return value.isUndefined() ? json.value(QLatin1StringView(second)) : value;
}

// Null is 0, while a missing field or a text that is no number is NaN. This lets sheetMap skip a
// sheet without a size but stop the export on a malformed one.
double asNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isNull())
        return 0;
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? number : NAN;
    }
    return NAN;
}

// Draws the parts of the document onto one canvas. It keeps references only, so the canvas, the
// display settings and the phase string must outlive it.
class Report
{
public:
    Report(PdfCanvas &canvas, const PdfDisplay &display, QString &phase)
        : canvas(canvas)
        , display(display)
        , phase(phase)
    {
    }

    void sheetMap(const ResultPage &page, int index);
    void barGroup(const QList<ResultPage> &pages);
    void summary(const OptimizationResult &result);

private:
    double barMap(const ResultPage &page, double top, bool title);
    void aggregate(const QList<ResultPage> &pages, double top);
    void measure(Layer &layer, double x, double width, double y, double value, QColor color);
    void caption(Layer &layer, const QString &text, double x, double width, double y);
    double sectionTitle(const QString &title, const QString &subtitle, double top);
    void tableRow(const QStringList &values, double y, bool header, bool total);
    void statisticCell(double x, double y, const QString &label, const QString &value, bool shaded);

    PdfCanvas &canvas;
    const PdfDisplay &display;
    QString &phase;
};

void Report::sheetMap(const ResultPage &page, int index)
{
    const QString n = QString::number(index + 1);
    phase = u"sheet/"_s + n;
    // The place follows from the index: even ones open a page and odd ones take the lower block. A
    // sheet skipped further down for lack of a size leaves its block empty, and the others keep
    // theirs.
    if (index % MapsPerPage == 0)
        canvas.newPage();
    const int block = index % MapsPerPage;
    const double W = asNumber(pick(page.json, "width", "Width"));
    const double H = asNumber(pick(page.json, "height", "Height"));
    if (!std::isfinite(W) || !std::isfinite(H))
        throw PdfBuildError(
            u"InvalidArgument"_s, 1,
            u"Invalid sheet dimensions: width=%1, height=%2"_s.arg(std::isnan(W) ? u"NaN"_s : QString::number(W),
                                                                   std::isnan(H) ? u"NaN"_s : QString::number(H)));
    if (W <= 0 || H <= 0)
        return;
    const double panelHeight = 88;
    // The height left for the map is 376 - 88 - 10 - 18 = 260. A sheet of 2440 by 1830 gets the
    // smaller of 523 / 2440 and 260 / 1830, about 0.142, and is drawn about 347 wide and 260 high,
    // centred between the margins.
    const double scale = std::min(ContentWidth / W, (BlockHeight - panelHeight - 10 - TitleSpace) / H);
    Sheet sheet;
    sheet.width = W * scale;
    sheet.height = H * scale;
    sheet.left = Left + (ContentWidth - sheet.width) / 2;
    const double blockTop = Top - 394 * block;
    const double sheetTop = blockTop - TitleSpace;
    sheet.bottom = sheetTop - sheet.height;
    const double panelTop = sheet.bottom - 10;
    if (!std::isfinite(scale) || scale <= 0 || !std::isfinite(sheet.left) || !std::isfinite(sheet.bottom))
        throw PdfBuildError(u"InvalidArgument"_s, 1,
                            u"Invalid PDF layout: scale=%1, blockHeight=%2, mapsPerPage=%3"_s.arg(scale)
                                .arg(BlockHeight)
                                .arg(MapsPerPage));
    const auto mapX = [&](double x) { return sheet.left + x * scale; };
    // The result counts y from the sheet's top edge and the page counts from below, so the lower
    // edge of a rectangle is H - y - h. With H = 1000, y = 100 and h = 200 it lies 700 units above
    // the sheet's bottom.
    const auto mapBottom = [&](double y, double h) { return sheet.bottom + (H - y - h) * scale; };

    Layer &under = canvas.under();
    Layer &over = canvas.over();
    under.fillRect(Left, panelTop - panelHeight, ContentWidth, panelHeight, QColor(0xFAFAFA));
    under.strokeRect(Left, panelTop - panelHeight, ContentWidth, panelHeight, QColor(0xD0D0D0), 0.8);
    under.line(Left, panelTop, Right, panelTop, QColor(0xC8C8C8), 0.5);
    under.line(Left, panelTop - panelHeight, Right, panelTop - panelHeight, QColor(0xC8C8C8), 0.5);
    under.fillRect(sheet.left, sheet.bottom, sheet.width, sheet.height, Qt::white);
    over.strokeRect(sheet.left, sheet.bottom, sheet.width, sheet.height, Black, 0.8);
    // From here both layers are clipped to the sheet, so nothing drawn outside it can reach the
    // panel or the other block. The sheet's border was stroked before, as the clip would cut off
    // its outer half. Each save is paired with a restore after the labels.
    for (Layer *layer : {&under, &over}) {
        layer->save();
        layer->clip(sheet.left, sheet.bottom, sheet.width, sheet.height);
    }

    QList<SizeLabel> labels;
    phase = u"sheet/"_s + n + u"/waste"_s;
    const QJsonArray remnants = page.json.value(u"WeastRects"_s).toArray();
    for (const QJsonValue &value : remnants) {
        const QJsonObject json = value.toObject();
        const ResultRect r = ResultRect::read(json);
        const double x = mapX(r.x), y = mapBottom(r.y, r.height), w = r.width * scale, h = r.height * scale;
        under.fillRect(x, y, w, h, display.colorMode ? QColor(0xEBEBEB) : QColor(Qt::white));
        remnantHatch(under, x, y, w, h);
        over.strokeRect(x, y, w, h, Black, 0.8);
        // The label shows the numbers as the document has them and stands upright when the remnant
        // is higher than wide.
        if (display.showDims)
            labels.append({asText(json.value(u"Width"_s)) + u"×"_s + asText(json.value(u"Height"_s)), x + w / 2,
                           y + h / 2, r.height > r.width});
    }

    phase = u"sheet/"_s + n + u"/scraps"_s;
    for (const QJsonValue &value : page.json.value(u"ScrapRects"_s).toArray()) {
        const QJsonObject json = value.toObject();
        const double rx = summaryNumber(json, {u"X"}, 0), ry = summaryNumber(json, {u"Y"}, 0);
        const double rw = summaryNumber(json, {u"Width"}, 0), rh = summaryNumber(json, {u"Height"}, 0);
        // Missing fields read as 0, so an incomplete scrap is dropped here and gets neither a
        // hatch nor a label.
        if (rw <= 0 || rh <= 0)
            continue;
        const double x = mapX(rx), y = mapBottom(ry, rh), w = rw * scale, h = rh * scale;
        under.fillRect(x, y, w, h, QColor(0xFFF1F2));
        hatch(under, x, y, w, h, QColor(0xFB7185), true);
        over.strokeRect(x, y, w, h, QColor(0xE11D48), 0.8);
        if (display.showDims)
            labels.append(
                {QString::number(rw, 'g', 15) + u"×"_s + QString::number(rh, 'g', 15), x + w / 2, y + h / 2, rh > rw});
    }

    phase = u"sheet/"_s + n + u"/pieces"_s;
    // Keeps each piece's drawn rectangle for the edge bands, which come after the cut lines so
    // that these do not cover them. The pointer refers into page.pieces, which stays unchanged
    // during the call.
    struct Placed
    {
        const PlacedPiece *piece;
        double x, y, w, h;
    };
    QList<Placed> placed;
    for (const PlacedPiece &piece : page.pieces) {
        // The two corners may come in either order: the minimum gives the position and the
        // absolute difference the size.
        const double px = std::min(piece.topX, piece.bottomX), py = std::min(piece.topY, piece.bottomY);
        const double pw = std::abs(piece.topX - piece.bottomX), ph = std::abs(piece.topY - piece.bottomY);
        const double x = mapX(px), y = mapBottom(py, ph), w = pw * scale, h = ph * scale;
        placed.append({&piece, x, y, w, h});
        over.fillRect(x, y, w, h, display.colorMode && piece.hasColor ? rgb(piece.color) : QColor(Qt::white));
        over.strokeRect(x, y, w, h, Black, 0.6);
        if (display.showTags && !piece.code.isEmpty())
            over.phrase(piece.code, 9, false, Black, Align::Center, x + w / 2, y + h / 2, Direction::RightToLeft);
        if (display.showDims) {
            // The numbers are the piece's own width and height, not the drawn extents pw and ph.
            // Their distance from the edge is 10, or a quarter of the side when that is less: 5
            // for a side of 20.
            over.run(QString::number(piece.width, 'g', 15), 10, Black, x + w / 2, y + h - std::min(10.0, 0.25 * h));
            over.run(QString::number(piece.height, 'g', 15), 10, Black, x + std::min(10.0, 0.25 * w), y + h / 2, true);
        }
    }

    phase = u"sheet/"_s + n + u"/cuts"_s;
    // A cut has no thickness, so its points go through mapBottom with a height of 0.
    for (const CutLine &cut : page.lines)
        over.line(mapX(cut.x1), mapBottom(cut.y1, 0), mapX(cut.x2), mapBottom(cut.y2, 0), Black, 0.8);
    over.save();
    for (const Placed &p : placed) {
        const double top = p.y + p.h;
        // The bands are computed for a rectangle at the origin in drawn size, with y going down
        // from the piece's top. Hence the subtraction from top, including the height of the dash.
        for (const EdgeBandDash &dash : PieceEdgeBands::rectangles(*p.piece, 0, 0, p.w, p.h, 0.65))
            over.fillRect(p.x + dash.x, top - dash.y - dash.height, dash.width, dash.height, QColor(0x202631));
    }
    over.restore();

    phase = u"sheet/"_s + n + u"/labels"_s;
    // Over the borders, so that a label pushed against the sheet's edge stays legible.
    for (const SizeLabel &label : labels)
        drawLabel(over, label, sheet);
    under.restore();
    over.restore();

    phase = u"sheet/"_s + n + u"/report"_s;
    const QJsonObject report = reportOf(page.json);
    const QString area = u" m²"_s;
    // The pairs fill the panel row by row, the even ones on the left. Values are shown as
    // delivered, without rounding or localized digits.
    const QString items[8][2] = {
        {t("duzova.report.sheetArea"), valueOr(report, "AreaSheet") + area},
        {t("duzova.report.pieceArea"), valueOr(report, "AreaParts") + area},
        {t("duzova.report.sheetSize"), valueOr(page.json, "Width") + u" × "_s + valueOr(page.json, "Height")},
        {t("duzova.report.sheetCount"), valueOr(page.json, "Count")},
        {t("duzova.report.wasteArea"), valueOr(report, "AreaWeasts") + area},
        {t("duzova.report.wastePercent"), valueOr(report, "PercentWeasts") + u" %"_s},
        {t("duzova.report.piecePercent"), valueOr(report, "PercentParts") + u" %"_s},
        {t("duzova.report.pieceCount"), valueOr(report, "CountParts")},
    };
    // Entry 5 is in the right column, from 303.5 to 549, and in the third row, with its baseline
    // 24 + 36 = 60 below the panel's top.
    for (int i = 0; i < 8; ++i) {
        const double columnLeft = i % 2 == 0 ? 46 : 303.5;
        const double columnRight = columnLeft + 245.5;
        const double baseline = panelTop - 24 - 18 * (i / 2);
        const QString label = items[i][0] + u":"_s;
        // Label and value change sides with the reading direction, but the value itself is laid
        // out left to right in both cases.
        if (rtl()) {
            over.phrase(label, 9, false, Black, Align::Right, columnRight, baseline, Direction::RightToLeft);
            over.phrase(items[i][1], 9, false, Black, Align::Left, columnLeft, baseline, Direction::LeftToRight);
        } else {
            over.phrase(label, 9, false, Black, Align::Left, columnLeft, baseline, Direction::LeftToRight);
            over.phrase(items[i][1], 9, false, Black, Align::Right, columnRight, baseline, Direction::LeftToRight);
        }
    }

    const QString code = firstText(page.json, {u"Code", u"code"});
    if (display.showTags && !code.isEmpty()) {
        const QColor color = display.colorMode ? QColor(0x0000FF) : Black;
        // Six above the sheet, within the 18 of TitleSpace that the scale left free.
        byDirection(over, code, 12, false, color, sheet.left, sheet.left + sheet.width, sheetTop + 6);
    }
}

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

// Finds the stretch a piece takes up along the bar. TopX 500 and BottomX 200 give start 200 and
// length 300. When only a start is given, the end equals it, the length is 0, and Width or Length
// is used instead.
Segment pieceSegment(const QJsonObject &json)
{
    const double start = summaryNumber(json, {u"TopX", u"X1"}, 0);
    const double end = summaryNumber(json, {u"BottomX", u"X2"}, start);
    double length = std::abs(end - start);
    if (!(length > 0))
        length = summaryNumber(json, {u"Width", u"Length"}, 0);
    return {std::min(start, end), length};
}

void Report::barGroup(const QList<ResultPage> &pages)
{
    double y = Top;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        phase = u"branch/"_s + QString::number(k + 1);
        // barMap uses up 157 with a title and 125 without, which 160 and 128 cover. The last bar
        // also reserves 108 for the totals, so these stay on its page. A group of five just fits:
        // the fifth starts at 274 and 274 - 236 = 38 is still above Bottom; with six, the last one
        // moves to a new page.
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

// Draws one bar with its measures, captions and info box below top, and returns the y at which the
// next one starts.
double Report::barMap(const ResultPage &page, double top, bool title)
{
    Layer &under = canvas.under();
    Layer &over = canvas.over();
    if (title)
        byDirection(over, page.name, 13, false, Ink, Left, Right, top);
    constexpr double InfoWidth = 118, BarWidth = ContentWidth - InfoWidth - 10, BarHeight = 38;
    const double barBottom = top - (title ? 125 : 93);
    const double barTop = barBottom + BarHeight;
    under.fillRect(Left, barBottom, BarWidth, BarHeight, Qt::white);
    double L = oneDimensionalLength(page.json);
    // L is a divisor in every position below, so a missing or zero length is replaced by 1.
    if (!(L > 0))
        L = 1;
    const BranchDisplayLayout shown = BranchDisplayLayout::create(page.json, L);
    // The bar is mirrored: position 0 is at the right end and positions grow to the left, so the
    // left edge of a segment comes from its far end b. With L = 6000 a segment from 1000 to 3000
    // starts at 36 + 395 * 3000 / 6000 = 233.5 and is about 131.7 wide.
    const auto segmentLeft = [&](double b) { return Left + BarWidth * std::max(0.0, L - b) / L; };
    // The minimum of 0.6 keeps very short segments visible, though they are then drawn wider than
    // to scale.
    const auto segmentWidth = [&](double a, double b) { return std::max(0.6, BarWidth * (b - a) / L); };

    // Remnants and scraps differ only in colours, hatch and caption. The measure prints the length
    // from the layout, not the drawn width.
    const auto rects = [&](const QJsonArray &list, QColor fill, QColor hatchColor, bool crossed, QColor measureColor,
                           const char *captionKey) {
        for (const QJsonValue &value : list) {
            const QJsonObject json = value.toObject();
            const double a = summaryNumber(json, {u"X"}, 0), width = summaryNumber(json, {u"Width"}, 0);
            const double x = segmentLeft(a + width), w = segmentWidth(a, a + width);
            under.fillRect(x, barBottom, w, BarHeight, fill);
            hatch(under, x, barBottom, w, BarHeight, hatchColor, crossed);
            measure(over, x, w, barTop + 12, width, measureColor);
            caption(over, t(captionKey), x, w, barBottom - 12);
        }
    };
    rects(shown.weastRects, QColor(0xF1F5F9), QColor(0x94A3B8), false, QColor(0x64748B), "duzova.branch.map.waste");
    rects(shown.scrapRects, QColor(0xFFF1F2), QColor(0xFB7185), true, QColor(0xE11D48), "duzova.branch.map.scrap");

    for (const QJsonValue &value : shown.pieces) {
        const QJsonObject json = value.toObject();
        const Segment s = pieceSegment(json);
        if (!(s.length > 0))
            continue;
        const double x = segmentLeft(s.start + s.length), w = segmentWidth(s.start, s.start + s.length);
        const QJsonValue color = json.value(u"Color"_s);
        // Without a colour, or with colours switched off, the piece stays white.
        const bool colored = display.colorMode && !color.isUndefined() && !color.isNull();
        under.fillRect(x, barBottom, w, BarHeight, colored ? rgb(parseColorAny(color)) : QColor(Qt::white));
        over.strokeRect(x, barBottom, w, BarHeight, Ink, 0.45);
        measure(over, x, w, barTop + 12, s.length, QColor(0x64748B));
        const QString code = firstText(json, {u"Code"});
        if (display.showTags && !code.isEmpty())
            caption(over, code, x, w, barBottom - 12);
    }

    for (const QJsonValue &value : shown.lines) {
        const QJsonObject json = value.toObject();
        const double position = summaryNumber(json, {u"X1", u"X2"}, 0);
        // Mirrored in the same way as segmentLeft, so the cuts meet the edges of the pieces.
        const double x = Left + BarWidth * (L - position) / L;
        over.line(x, barBottom, x, barTop, QColor(0x8B1E2D), 0.7);
    }
    over.strokeRect(Left, barBottom, BarWidth, BarHeight, Ink, 0.8);

    const double boxLeft = Left + BarWidth + 10;
    const double boxBottom = barBottom - 18;
    const double boxTop = boxBottom + 92;
    under.fillRect(boxLeft, boxBottom, InfoWidth, 92, QColor(0xFAFAFA));
    over.strokeRect(boxLeft, boxBottom, InfoWidth, 92, QColor(0xE2E8F0), 0.6);
    const QJsonObject report = reportOf(page.json);
    // Without a count in the report the drawn cut lines are counted; a page without Count stands
    // for one bar.
    const double cuts = summaryNumber(report, {u"CountCuts", u"CutCount"}, double(shown.lines.size()));
    const double count = summaryNumber(page.json, {u"Count"}, 1);
    const QString lines[3] = {
        t("duzova.branch.map.length") + u": "_s + PdfReport::fmtFa(sourceLengthToCentimeters(L, display.unit))
            + u"cm"_s,
        t("duzova.branch.map.cuts") + u": "_s + PdfReport::fmtFa(cuts),
        t("duzova.branch.map.count") + u": "_s + PdfReport::fmtFa(count),
    };
    for (int i = 0; i < 3; ++i) {
        over.phrase(lines[i], i == 0 ? 10 : 9, false, i == 0 ? Ink : QColor(0x475569), Align::Center,
                    boxLeft + InfoWidth / 2, boxTop - 24 - 26 * i, reading());
    }
    // The captions lie 12 below the bar and the info box reaches 18 below it, so 32 clears both.
    return barBottom - 32;
}

void Report::measure(Layer &layer, double x, double width, double y, double value, QColor color)
{
    if (!(width > 0))
        return;
    layer.line(x, y, x + width, y, color, 0.45);
    layer.line(x, y - 3, x, y + 3, color, 0.45);
    layer.line(x + width, y - 3, x + width, y + 3, color, 0.45);
    // The line and its end ticks are drawn in any case; the number is left out when the segment is
    // narrower than the text plus 3.
    const QString text = PdfReport::fmtFa(value);
    if (width >= PdfCanvas::textWidth(text, 7) + 3)
        layer.run(text, 7, color, x + width / 2, y + 4);
}

void Report::caption(Layer &layer, const QString &text, double x, double width, double y)
{
    // Under a width of 8 the caption is dropped, so that captions of tiny neighbours do not pile
    // up.
    if (text.isEmpty() || width < 8)
        return;
    layer.phrase(text, 9, false, QColor(0x475569), Align::Center, x + width / 2, y, reading());
}

void Report::aggregate(const QList<ResultPage> &pages, double top)
{
    canvas.under().fillRect(Left, top - 96, ContentWidth, 96, QColor(0xFAFAFA));
    canvas.over().strokeRect(Left, top - 96, ContentWidth, 96, QColor(0xE2E8F0), 0.6);
    // The group's own layouts only: the result's summary covers every material.
    const BarMetrics m = BarSummary::buildOneDimensionalSummaryMetrics(pagesJson(pages), nullptr);
    const auto meters = [&](double length) { return PdfReport::fmtFa(sourceLengthToMeters(length, display.unit)); };
    // Waste here is remnants and scraps together, while the statistics at the end of the document
    // list them apart.
    const QString items[5][2] = {
        {t("duzova.report.pieceCount"), PdfReport::fmtFa(m.placedPieceCount)},
        {t("duzova.branch.report.piecesLength"), meters(m.usefulLength) + u" m"_s},
        {t("duzova.branch.report.profileLength"), meters(m.profileLength) + u" m"_s},
        {t("duzova.branch.report.wasteLength"), meters(m.remnantLength + m.scrapLength) + u" m"_s},
        {t("duzova.report.usePercent"), PdfReport::fmtFa(m.usefulPercent) + percentSign()},
    };
    const double cell = ContentWidth / 5;
    for (int k = 0; k < 5; ++k) {
        // In right to left reading the first entry goes into the rightmost of the five cells.
        const int column = rtl() ? 4 - k : k;
        const double cx = Left + cell * column + cell / 2;
        canvas.over().phrase(items[k][1], 10, false, Ink, Align::Center, cx, top - 96 + 57, Direction::LeftToRight);
        canvas.over().phrase(items[k][0], 9, false, QColor(0x475569), Align::Center, cx, top - 96 + 29, reading());
    }
}

// Returns the y below the heading. The step is 38 with or without a subtitle, so a table starts at
// the same height on continued pages.
double Report::sectionTitle(const QString &title, const QString &subtitle, double top)
{
    byDirection(canvas.over(), title, 14, true, Ink, Left, Right, top);
    if (!subtitle.isEmpty())
        byDirection(canvas.over(), subtitle, 9, false, QColor(0x94A3B8), Left, Right, top - 19);
    return top - 38;
}

// Draws one row of five cells, with y as its lower edge. A missing value gives an empty cell.
void Report::tableRow(const QStringList &values, double y, bool header, bool total)
{
    // The shares add up to 1, so the row fills the content width exactly; a changed share has to
    // be balanced by another.
    static constexpr double Shares[5] = {0.24, 0.22, 0.18, 0.18, 0.18};
    Layer &layer = canvas.over();
    const double height = 30;
    double offset = 0;
    for (int i = 0; i < 5; ++i) {
        const double width = ContentWidth * Shares[i];
        // In right to left reading the first column begins at the right margin and the offset runs
        // leftwards.
        const double x = rtl() ? Right - offset - width : Left + offset;
        offset += width;
        const QColor fill = header ? QColor(0xF8FAFC) : total ? QColor(0xF1F5F9) : QColor(Qt::white);
        layer.fillRect(x, y, width, height, fill);
        layer.strokeRect(x, y, width, height, QColor(0xE2E8F0), 0.35);
        const bool bold = header || total;
        const QColor color = total && i == 4 ? QColor(0x009966) : Ink;
        // Only the headings and the first column follow right to left; the figures with their
        // units and signs stay left to right.
        const Direction direction = rtl() && (header || i == 0) ? Direction::RightToLeft : Direction::LeftToRight;
        layer.phrase(values.value(i), bold ? 9 : 8, bold, color, Align::Center, x + width / 2, y + height / 2 - 3,
                     direction);
    }
}

void Report::statisticCell(double x, double y, const QString &label, const QString &value, bool shaded)
{
    constexpr double Width = ContentWidth / 4, Height = 58;
    Layer &layer = canvas.over();
    layer.fillRect(x, y, Width, Height, shaded ? QColor(0xFAFCFF) : QColor(Qt::white));
    layer.strokeRect(x, y, Width, Height, QColor(0xE2E8F0), 0.35);
    layer.phrase(value, 11, true, Ink, Align::Center, x + Width / 2, y + Height - 23, Direction::LeftToRight);
    layer.phrase(label, 8, false, QColor(0x64748B), Align::Center, x + Width / 2, y + 13, reading());
}

void Report::summary(const OptimizationResult &result)
{
    // A result without a summary ends after its maps, with no invoice and no statistics.
    if (!result.summary())
        return;
    const ResultSummary &summary = *result.summary();
    const QJsonObject &json = summary.json;
    const bool bars = isOneDimensionalJson(result.document());
    const QString suffix = bars ? u" m"_s : u" m²"_s;
    const auto meters
        = [&](const QJsonObject &row, Names names) { return summaryLengthMeters(row, names, 0, display.unit); };

    QList<QStringList> rows;
    double net = 0, gross = 0, price = 0;
    // The sums use the unrounded figures and only the texts are rounded. Two rows of 0.004 each
    // show 0, while their total shows 0.01.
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
        // The names are alternatives for the same figure. Bars are read as lengths and converted
        // to metres, sheets as areas taken as they stand.
        const double rowNet = bars ? meters(row, {u"NetLength", u"LengthParts", u"UsableLength"})
                                   : summaryNumber(row, {u"NetArea", u"AreaParts"}, 0);
        const double rowGross = bars ? meters(row, {u"Length", u"TotalLength", u"LengthSheet"})
                                     : summaryNumber(row, {u"Area", u"AreaSheet"}, 0);
        addRow(firstText(row, {u"Name"}), rowNet, rowGross, summaryNumber(row, {u"UnitPrice"}, 0),
               summaryNumber(row, {u"Price"}, 0));
    }
    // Without the service's rows a bar result is priced per material, as the viewer's invoice is.
    if (bars && rowList.isEmpty()) {
        const auto rounded = [&](double length) { return sourceLengthToMeters(length, display.unit); };
        for (const InvoiceRow &row : BarSummary::buildOneDimensionalInvoiceRows(
                 result.document().value(u"Pages"_s).toArray(), BarSummary::productPrices(), display.unit))
            addRow(row.name, rounded(row.netLength), rounded(row.length), row.unitPrice, row.price);
    }
    // For sheets the totals come from the summary's own fields where these are numbers; otherwise
    // the net area and the price keep the sums of the rows. The gross total is set to the net one.
    if (!bars) {
        const QJsonValue areaParts = json.value(u"AreaParts"_s);
        if (areaParts.isDouble())
            net = areaParts.toDouble();
        gross = net;
        const QJsonValue prices = json.value(u"Prices"_s);
        if (prices.isDouble())
            price = prices.toDouble();
    }

    const QStringList headings
        = {t("duzova.column.name"), bars ? t("duzova.column.netLength") : t("duzova.column.netArea"),
           bars ? t("duzova.column.length") : t("duzova.column.area"), t("duzova.column.unitPrice"),
           t("duzova.column.totalPrice")};
    const QString title = bars ? t("duzova.branch.invoiceTitle") : t("duzova.invoiceTitle");
    const QString subtitle = bars ? t("duzova.branch.invoiceSubtitle") : t("duzova.invoiceSubtitle");

    canvas.newPage();
    double y = sectionTitle(title, subtitle, Top);
    tableRow(headings, y - 30, true, false);
    y -= 30;
    for (const QStringList &row : rows) {
        // The 68 above Bottom are kept for the total row and the note. Rows start at 738, so 21
        // fit on a page and end at 108, where the total row still passes its own check. A further
        // page repeats the title without the subtitle, and the headings.
        if (y - 30 < Bottom + 68) {
            canvas.newPage();
            sectionTitle(title, {}, Top);
            tableRow(headings, Top - 38 - 30, true, false);
            y = Top - 38 - 30;
        }
        y -= 30;
        tableRow(row, y, false, false);
    }
    // The total row takes 30, and its note sits 16 below the row's lower edge, so both need this
    // room on the same page.
    if (y - 30 < Bottom + 42) {
        canvas.newPage();
        y = Top;
    }
    y -= 30;
    tableRow({t("duzova.invoiceTotal"), PdfReport::fmtFa(net) + suffix, PdfReport::fmtFa(gross) + suffix, u"—"_s,
              PdfReport::fmtFa(price)},
             y, false, true);
    byDirection(canvas.over(), t("duzova.invoiceNote"), 8, false, QColor(0x94A3B8), Left, Right, y - 16);
    y -= 44;

    const double unplaced = summaryNumber(json, {u"CountUnplacedParts"}, 0);
    // The heading takes 38 and three rows of cells 174, together 212. The notice for unplaced
    // pieces adds a gap of 12 and a height of 36, which makes 260. The section is moved to a new
    // page as a whole instead of being split.
    const double space = unplaced > 0 ? 270 : 228;
    if (y - space < Bottom) {
        canvas.newPage();
        y = Top;
    }
    y = sectionTitle(t("duzova.statisticsTitle"), t("duzova.statisticsSubtitle"), y);

    QList<std::pair<QString, QString>> cells;
    const auto fa = [](double value) { return PdfReport::fmtFa(value); };
    if (bars) {
        // Here the summary is passed along with all pages, whereas the totals of a single material
        // group are computed without it.
        const BarMetrics m
            = BarSummary::buildOneDimensionalSummaryMetrics(result.document().value(u"Pages"_s).toArray(), &json);
        const auto meters = [&](double length) { return fa(sourceLengthToMeters(length, display.unit)) + u" m"_s; };
        cells = {{t("duzova.branch.summary.profileCount"), fa(m.profileCount)},
                 {t("duzova.branch.summary.profileLength"), meters(m.profileLength)},
                 {t("duzova.summary.pieceCount"), fa(m.pieceCount)},
                 {t("duzova.branch.summary.pieceLength"), meters(m.usefulLength)},
                 {t("duzova.branch.summary.remnantCount"), fa(m.remnantCount)},
                 {t("duzova.branch.summary.remnantLength"), meters(m.remnantLength)},
                 {t("duzova.branch.summary.scrapCount"), fa(m.scrapCount)},
                 {t("duzova.branch.summary.wasteLength"), meters(m.scrapLength)},
                 {t("duzova.branch.summary.piecePercent"), fa(m.usefulPercent) + percentSign()},
                 {t("duzova.branch.summary.remnantPercent"), fa(m.remnantPercent) + percentSign()},
                 {t("duzova.branch.summary.wastePercent"), fa(m.scrapPercent) + percentSign()},
                 {t("duzova.branch.summary.placedPiece"), fa(m.placedPieceCount)}};
    } else {
        // A missing field reads as 0, so each cell still shows a figure.
        const auto field = [&](const char *name) { return summaryNumber(json, {QString::fromLatin1(name)}, 0); };
        const QString area = u" m²"_s;
        cells = {{t("duzova.summary.sheetCount"), fa(field("CountSheets"))},
                 {t("duzova.summary.sheetArea"), fa(field("AreaSheets")) + area},
                 {t("duzova.summary.pieceCount"), fa(field("CountParts"))},
                 {t("duzova.summary.pieceArea"), fa(field("AreaParts")) + area},
                 {t("duzova.summary.usePercent"), fa(field("PercentParts")) + percentSign()},
                 {t("duzova.summary.remnantCount"), fa(field("CountWeasts"))},
                 {t("duzova.summary.remnantArea"), fa(field("AreaWeasts")) + area},
                 {t("duzova.summary.remnantPercent"), fa(field("PercentWeasts")) + percentSign()},
                 {t("duzova.summary.wasteCount"), fa(field("CountScraps"))},
                 {t("duzova.summary.wasteArea"), fa(field("AreaScraps")) + area},
                 {t("duzova.summary.wastePercent"), fa(field("PercentScraps")) + percentSign()},
                 {t("duzova.summary.totalPriceWithUnit"), fa(field("Prices"))}};
    }
    constexpr double CellWidth = ContentWidth / 4;
    // Exactly twelve entries are read, so both lists above must keep twelve. Entry 5 goes into the
    // second row and the second column, counted from the right in right to left reading.
    for (int i = 0; i < 12; ++i) {
        const int row = i / 4;
        const int column = rtl() ? 3 - i % 4 : i % 4;
        statisticCell(Left + column * CellWidth, y - (row + 1) * 58, cells[i].first, cells[i].second, i % 2 == 0);
    }
    y -= 3 * 58 + 12;
    if (unplaced > 0) {
        canvas.over().fillRect(Left, y - 36, ContentWidth, 36, QColor(0xFFF8DB));
        canvas.over().strokeRect(Left, y - 36, ContentWidth, 36, QColor(0xF4C94A), 0.7);
        canvas.over().phrase(fa(unplaced) + u" "_s + t("duzova.unplacedPieces"), 10, true, QColor(0x5B3A00),
                             Align::Center, PdfCanvas::PageWidth / 2, y - 23, reading());
    }
}

} // namespace

// Formats with at most two decimals and commas between groups of three, then hands the text over
// for localized digits. 1234567.891 becomes "1,234,567.89", 12.50 becomes "12.5", and NaN or
// infinity becomes "0".
QString PdfReport::fmtFa(double value)
{
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A small negative such as -0.001 rounds to zero but can keep its sign.
    if (text == u"-0"_s)
        text = u"0"_s;
    const qsizetype point = text.indexOf(u'.');
    const qsizetype digitsStart = text.startsWith(u'-') ? 1 : 0;
    // Commas go in from the right, so the positions still to come do not shift. In "1234567.89"
    // they go in at 4 and then at 1. The strict comparison with digitsStart prevents a leading
    // comma, also after a minus: "-123" stays as it is.
    for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > digitsStart; i -= 3)
        text.insert(i, u',');
    return I18n::digits(text);
}

// Throws PdfBuildError when no result is given, the font is not loaded, a sheet is malformed, or
// writing fails or yields nothing. m_phase is set before each step, so after an exception it names
// the one that failed.
QByteArray PdfReport::build(const OptimizationResult *result)
{
    m_phase = u"validate"_s;
    if (!result)
        throw PdfBuildError(u"InvalidArgument"_s, 1, u"Optimization result is missing"_s);
    m_phase = u"writer"_s;
    PdfCanvas canvas(u"Tavrin"_s);
    m_phase = u"font"_s;
    if (!PdfCanvas::fontIsLoaded())
        throw PdfBuildError(u"FontError"_s, 4, u"The report font cannot be loaded"_s);
    m_phase = u"content"_s;
    Report report(canvas, m_display, m_phase);
    const QList<ResultPage> &pages = result->pages();
    // The first page decides for the whole result whether it is drawn as bars or as sheets.
    // Without any pages only the summary remains.
    if (!pages.isEmpty() && pages.first().isOneDimensional) {
        m_phase = u"branch-groups"_s;
        for (const BarMaterialGroup &group : groupOneDimensionalPages(pages))
            report.barGroup(group.pages);
    } else {
        for (qsizetype i = 0; i < pages.size(); ++i)
            report.sheetMap(pages[i], int(i));
    }
    m_phase = u"summary"_s;
    report.summary(*result);
    m_phase = u"finalize"_s;
    QByteArray bytes;
    // Only the writer's errors are translated here; a PdfBuildError thrown while drawing has
    // already passed straight to the caller.
    try {
        bytes = canvas.finish();
    } catch (const std::runtime_error &error) {
        throw PdfBuildError(u"WriterError"_s, 2, QString::fromUtf8(error.what()));
    }
    if (bytes.isEmpty())
        throw PdfBuildError(u"EmptyExport"_s, 3, u"Empty PDF export"_s);
    m_phase = u"complete"_s;
    return bytes;
}
