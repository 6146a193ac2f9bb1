/*
 * Draws a sheet map and the panel of figures below it, two maps to a page. Sheet coordinates grow
 * downwards from the top-left corner and page points grow upwards, so drawSheetMap derives one
 * scale and sends remnants, scraps, pieces and cuts through the same two mappings. Both canvas
 * layers are clipped to the sheet while the map is drawn, labels last, and released before the
 * panel's text and the sheet's code, which lie outside it.
 */
#include "report/PdfReportParts.h"

#include "optimization/MapLabels.h"
#include "optimization/PieceEdgeBands.h"

#include <QJsonArray>
#include <QPointF>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace ResultReading;

namespace PdfReportParts {

namespace {

constexpr double TitleSpace = 18;
constexpr int MapsPerPage = 2;
// Two blocks of 376 points with a gap of 18 fill the 770 points between Top and Bottom.
constexpr double BlockHeight = (770 - 18) / 2.0;
constexpr int WasteLabelSize = 10;

// An absent or null value shows as "-", while a stored 0 stays "0".
QString valueOr(const QJsonObject &source, const char *name)
{
    const QJsonValue value = source.value(QLatin1StringView(name));
    return value.isUndefined() || value.isNull() ? u"-"_s : asText(value);
}

// Remnants: lines x + y = k, 8 apart square to them.
void remnantHatch(Layer &layer, double x, double y, double width, double height)
{
    // Lines x + y = k that are 8 apart at right angles differ by 8·√2, about 11.3, in k.
    const double step = 8 * std::sqrt(2.0);
    // Each k is tested against the left, right, lower and upper edges. In a box 40 by 20 at the
    // origin, k = 22.6 misses both sides and crosses the lower edge at x = 22.6 and the upper one
    // at x = 2.6.
    for (double k = x + y; k <= x + width + y + height; k += step) {
        QList<QPointF> crossings;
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

// The sheet's rectangle on the page, in points. It is kept by its lower-left corner, as the
// layer's rectangles are.
struct Sheet
{
    double left = 0, bottom = 0, width = 0, height = 0;
};

// The map's labels by the rule the screen follows, measured in the report's font, in points from the sheet's
// top-left corner. Drawn last, so that no fill covers them.
void drawLabels(Layer &layer, const ResultPage &page, double scale, const PdfDisplay &display, const Sheet &sheet)
{
    const DrawingOptions options{.colorMode = display.colorMode,
                                 .showDims = display.showDims,
                                 .showTags = display.showTags,
                                 .sizeText = 10,
                                 .codeText = 9,
                                 .areaText = WasteLabelSize,
                                 .backing = 1.8,
                                 .scale = scale};
    const LayoutDrawing drawing = LayoutDrawing::sheet(page, ContentWidth, options);
    // Half a point inside the sheet's border.
    const QRectF bounds = QRectF(0, 0, sheet.width, sheet.height).adjusted(0.5, 0.5, -0.5, -0.5);
    QList<QSizeF> sizes;
    // sizes is read below with the index of labels, so the two lists must stay parallel.
    const QList<DrawnLabel> labels = placeLabels(
        drawing.labels, bounds, drawing.pieceBoxes,
        [](const DrawnLabel &label) {
            return QSizeF(PdfCanvas::textWidth(label.text, label.size), PdfCanvas::lineHeight(label.size));
        },
        &sizes, true);
    // Labels are measured down from the sheet's top, so every y is subtracted from it: with the
    // top at 700, a label box ending at 30 has its lower edge at 670.
    const double sheetTop = sheet.bottom + sheet.height;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const DrawnLabel &label = labels[i];
        const QRectF e = label.extent(sizes[i]);
        if (label.backing > 0)
            layer.fillRect(sheet.left + e.left(), sheetTop - e.bottom(), e.width(), e.height(), Qt::white);
        // The text's line fills the label's box inside its backing; an upright one reads upwards, its top leftwards.
        const QRectF text = e.adjusted(label.backing, label.backing, -label.backing, -label.backing);
        const double ascent = PdfCanvas::ascent(label.size);
        const double cx = sheet.left + text.center().x(), cy = sheetTop - text.center().y();
        // An upright label's baseline is a vertical line one ascent to the right of the box's left
        // edge. A piece code is laid out in the direction of its own letters.
        if (label.upright)
            layer.run(label.text, label.size, Black, sheet.left + text.left() + ascent, cy, true);
        else if (label.role == DrawnLabel::PieceCode)
            layer.phrase(label.text, label.size, false, Black, Align::Center, cx, sheetTop - text.top() - ascent,
                         PdfCanvas::directionOf(label.text));
        else
            layer.run(label.text, label.size, Black, cx, sheetTop - text.top() - ascent);
    }
}

// The second name counts only when the first is absent. A null under the first name is returned as
// it is, and asNumber then makes it 0.
QJsonValue pick(const QJsonObject &json, const char *first, const char *second)
{
    const QJsonValue value = json.value(QLatin1StringView(first));
    return value.isUndefined() ? json.value(QLatin1StringView(second)) : value;
}

// Reads numbers and numeric text alike: " 12.5 " gives 12.5 and null gives 0. Text that is no
// number, an absent value, a boolean, an array or an object gives NaN, which drawSheetMap rejects.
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

} // namespace

// index counts from 0 and must rise by one from call to call: an even index opens a page, and the
// odd one after it draws in the lower half of that same page.
void drawSheetMap(Build &build, const ResultPage &page, int index)
{
    PdfCanvas &canvas = build.canvas;
    const PdfDisplay &display = build.display;
    QString &phase = build.phase;
    const QString n = QString::number(index + 1);
    phase = u"sheet/"_s + n;
    // The page is opened before the dimensions are checked, so a sheet skipped for its size still
    // keeps its place and the next one lands in the right half.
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
    // A zero or negative size leaves the block empty and is not an error; it also keeps the
    // divisions below from dividing by zero.
    if (W <= 0 || H <= 0)
        return;
    const double panelHeight = 88;
    // The tighter of width and height wins. The map may use 376 - 88 - 10 - 18 = 260 points of
    // height, so a sheet of 280 by 210 takes min(523 / 280, 260 / 210) = 1.238, becomes 346.7 wide
    // and is centred with its left edge at 124.2.
    const double scale = std::min(ContentWidth / W, (BlockHeight - panelHeight - 10 - TitleSpace) / H);
    Sheet sheet;
    sheet.width = W * scale;
    sheet.height = H * scale;
    sheet.left = Left + (ContentWidth - sheet.width) / 2;
    // The step of 394 is BlockHeight plus the gap of 18, so the blocks start at 806 and 412 and
    // the second one ends at 36, exactly on Bottom.
    const double blockTop = Top - 394 * block;
    const double sheetTop = blockTop - TitleSpace;
    sheet.bottom = sheetTop - sheet.height;
    // The panel hangs from the sheet's real lower edge, so a low, wide sheet pulls its panel up
    // with it.
    const double panelTop = sheet.bottom - 10;
    if (!std::isfinite(scale) || scale <= 0 || !std::isfinite(sheet.left) || !std::isfinite(sheet.bottom))
        throw PdfBuildError(u"InvalidArgument"_s, 1,
                            u"Invalid PDF layout: scale=%1, blockHeight=%2, mapsPerPage=%3"_s.arg(scale)
                                .arg(BlockHeight)
                                .arg(MapsPerPage));
    const auto mapX = [&](double x) { return sheet.left + x * scale; };
    // Gives the lower edge of a rectangle whose y is measured from the sheet's top: with H = 210,
    // one at y = 10 and 50 high starts 150 units above the sheet's bottom.
    const auto mapBottom = [&](double y, double h) { return sheet.bottom + (H - y - h) * scale; };

    Layer &under = canvas.under();
    Layer &over = canvas.over();
    under.fillRect(Left, panelTop - panelHeight, ContentWidth, panelHeight, QColor(0xFAFAFA));
    under.strokeRect(Left, panelTop - panelHeight, ContentWidth, panelHeight, QColor(0xD0D0D0), 0.8);
    under.line(Left, panelTop, Right, panelTop, QColor(0xC8C8C8), 0.5);
    under.line(Left, panelTop - panelHeight, Right, panelTop - panelHeight, QColor(0xC8C8C8), 0.5);
    under.fillRect(sheet.left, sheet.bottom, sheet.width, sheet.height, Qt::white);
    over.strokeRect(sheet.left, sheet.bottom, sheet.width, sheet.height, Black, 0.8);
    // Both layers are clipped, since the map draws on both. Each save here is paired with a
    // restore after the labels; the panel's text would otherwise be cut away.
    for (Layer *layer : {&under, &over}) {
        layer->save();
        layer->clip(sheet.left, sheet.bottom, sheet.width, sheet.height);
    }

    phase = u"sheet/"_s + n + u"/waste"_s;
    const QJsonArray remnants = page.json.value(u"WeastRects"_s).toArray();
    for (const QJsonValue &value : remnants) {
        const QJsonObject json = value.toObject();
        const ResultRect r = ResultRect::read(json);
        const double x = mapX(r.x), y = mapBottom(r.y, r.height), w = r.width * scale, h = r.height * scale;
        // Without colours a remnant turns white and is told from a piece by its hatch alone.
        under.fillRect(x, y, w, h, display.colorMode ? QColor(0xEBEBEB) : QColor(Qt::white));
        remnantHatch(under, x, y, w, h);
        over.strokeRect(x, y, w, h, Black, 0.8);
    }

    phase = u"sheet/"_s + n + u"/scraps"_s;
    for (const QJsonValue &value : page.json.value(u"ScrapRects"_s).toArray()) {
        const QJsonObject json = value.toObject();
        const double rx = summaryNumber(json, {u"X"}, 0), ry = summaryNumber(json, {u"Y"}, 0);
        const double rw = summaryNumber(json, {u"Width"}, 0), rh = summaryNumber(json, {u"Height"}, 0);
        // A scrap without extent would still leave a stray outline.
        if (rw <= 0 || rh <= 0)
            continue;
        const double x = mapX(rx), y = mapBottom(ry, rh), w = rw * scale, h = rh * scale;
        under.fillRect(x, y, w, h, QColor(0xFFF1F2));
        hatch(under, x, y, w, h, QColor(0xFB7185), true);
        over.strokeRect(x, y, w, h, QColor(0xE11D48), 0.8);
    }

    phase = u"sheet/"_s + n + u"/pieces"_s;
    struct Placed
    {
        // Points into page.pieces, so the loop below must take each piece by reference; a copy
        // would be gone by the time the edge bands are drawn.
        const PlacedPiece *piece;
        double x, y, w, h;
    };
    QList<Placed> placed;
    for (const PlacedPiece &piece : page.pieces) {
        // The two corners may come in either order: topX = 100 and bottomX = 40 give a left edge
        // of 40 and a width of 60.
        const double px = std::min(piece.topX, piece.bottomX), py = std::min(piece.topY, piece.bottomY);
        const double pw = std::abs(piece.topX - piece.bottomX), ph = std::abs(piece.topY - piece.bottomY);
        const double x = mapX(px), y = mapBottom(py, ph), w = pw * scale, h = ph * scale;
        placed.append({&piece, x, y, w, h});
        // Pieces are filled on the over layer, unlike remnants and scraps, and a piece without a
        // colour of its own is white even in colour mode.
        over.fillRect(x, y, w, h, display.colorMode && piece.hasColor ? rgb(piece.color) : QColor(Qt::white));
        over.strokeRect(x, y, w, h, Black, 0.6);
    }

    phase = u"sheet/"_s + n + u"/cuts"_s;
    // A height of 0 makes mapBottom convert a single point instead of a rectangle.
    for (const CutLine &cut : page.lines)
        over.line(mapX(cut.x1), mapBottom(cut.y1, 0), mapX(cut.x2), mapBottom(cut.y2, 0), Black, 0.8);
    over.save();
    // A second pass after the cuts, because a neighbour's fill or a cut line drawn later would
    // cover the bands. Dashes are measured from the piece's top-left corner: with the top at 180,
    // a dash at y = 0 that is 2 high starts at 178.
    for (const Placed &p : placed) {
        const double top = p.y + p.h;
        for (const EdgeBandDash &dash : PieceEdgeBands::rectangles(*p.piece, 0, 0, p.w, p.h, 0.65))
            over.fillRect(p.x + dash.x, top - dash.y - dash.height, dash.width, dash.height, QColor(0x202631));
    }
    over.restore();

    phase = u"sheet/"_s + n + u"/labels"_s;
    // Over the borders and the bands, so that a label pushed against an edge stays legible.
    drawLabels(over, page, scale, display, sheet);
    under.restore();
    over.restore();

    phase = u"sheet/"_s + n + u"/report"_s;
    const QJsonObject report = reportOf(page.json);
    const QString area = u" m²"_s;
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
    // Items run in pairs, row by row: item 5 is in the right column of the third row, 60 below the
    // panel's top. The last row lies at 78, still inside the panel's 88.
    for (int i = 0; i < 8; ++i) {
        // The columns span 46 to 291.5 and 303.5 to 549, which leaves 10 points to the panel's
        // border on each side.
        const double columnLeft = i % 2 == 0 ? 46 : 303.5;
        const double columnRight = columnLeft + 245.5;
        const double baseline = panelTop - 24 - 18 * (i / 2);
        const QString label = items[i][0] + u":"_s;
        // Right to left swaps only the label and its value within a column; the columns keep their
        // order. Values read left to right in both cases, so that the number stays before its
        // unit.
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
        // Written 6 points above the sheet, in the strip that TitleSpace reserves, and therefore
        // only after the clip has been lifted.
        byDirection(over, code, 12, false, color, sheet.left, sheet.left + sheet.width, sheetTop + 6, true);
    }
}

} // namespace PdfReportParts
