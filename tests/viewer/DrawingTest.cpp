/*
 * Checks how pages of an optimisation result become drawings of sheets and bars, a cutting
 * animation and placed labels. JSON text goes through page() into a ResultPage, and
 * LayoutDrawing::sheet or ::bar turns that into shapes, cuts, labels and piece boxes in view
 * coordinates. Simple tests look these up by colour or text; others pass them on to CutSimulation,
 * placeLabels or LayoutCanvas. The later label tests hold rules, such as no overlap, instead of
 * exact positions, and count what they met so that an empty drawing cannot pass.
 */
#include "PlanFixtures.h"
#include "localization/I18n.h"
#include "optimization/LayoutDrawing.h"
#include "optimization/MapLabels.h"
#include "support/Testing.h"
#include "ui/theme/Fonts.h"
#include "viewer/CutSimulation.h"
#include "viewer/LayoutCanvas.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <cmath>

namespace {

// Text that does not parse gives an empty object, not an error, so a slip in a test's JSON shows
// up as an empty page.
ResultPage page(const char *json)
{
    return ResultPage::read(QJsonDocument::fromJson(json).object());
}

// The filled rectangles of that colour.
QList<DrawnShape> filled(const LayoutDrawing &d, quint32 color)
{
    // Matches keep the order in which they are drawn, and the cut checks below index into that
    // order. Shapes marked as lines are left out even when their colour fits.
    QList<DrawnShape> out;
    for (const DrawnShape &s : d.shapes)
        if (!s.line && s.color == color)
            out.append(s);
    return out;
}

// Returns the first label with exactly this text, or null if there is none. The pointer leads into
// the drawing's own list, so the drawing has to stay alive and unchanged while it is used.
const DrawnLabel *label(const LayoutDrawing &d, const QString &text)
{
    for (const DrawnLabel &l : d.labels)
        if (l.text == text)
            return &l;
    return nullptr;
}

} // namespace

TEST(SheetDrawing, PiecesAndCutsStartAtTheirSmallerCorner)
{
    // Width 100 in a view of 200 px: 1.9 px per unit.
    const LayoutDrawing d = LayoutDrawing::sheet(
        page(R"({"Width":100,"Height":50,"Pieces":[{"TopX":40,"TopY":30,"BottomX":10,"BottomY":10,
                 "Color":"#00FF00","Code":"A","Width":30,"Height":20}],
                 "Lines":[{"X1":80,"Y1":20,"X2":30,"Y2":20},{"X1":5,"Y1":40,"X2":5,"Y2":0},
                          {"X1":7,"Y1":7,"X2":7,"Y2":7}]})"),
        200, {});
    // The sheet takes 95 % of the view: 200 × 0.95 / 100 = 1.9, so a height of 50 becomes 95.
    EXPECT_DOUBLE_EQ(d.scale, 1.9);
    EXPECT_DOUBLE_EQ(d.width, 190);
    EXPECT_DOUBLE_EQ(d.height, 95);
    const QList<DrawnShape> piece = filled(d, 0x00FF00);
    ASSERT_EQ(piece.size(), 1);
    // The corners come with the larger one first. The drawing has to start at the smaller, 10 ×
    // 1.9 = 19, and run 30 × 1.9 = 57 across and 20 × 1.9 = 38 down.
    EXPECT_DOUBLE_EQ(piece[0].x, 19);
    EXPECT_DOUBLE_EQ(piece[0].y, 19);
    EXPECT_DOUBLE_EQ(piece[0].width, 57);
    EXPECT_DOUBLE_EQ(piece[0].height, 38);

    struct Cut
    {
        double x, y, w, h;
    };
    QList<Cut> cuts;
    // Cuts have no colour of their own here: they are the black shapes one pixel thick, and the
    // outline's sides pass the same filter.
    for (const DrawnShape &s : filled(d, 0x000000))
        if (s.width == 1 || s.height == 1)
            cuts.append({s.x, s.y, s.width, s.height});
    // The three cuts come before the outline's four sides.
    ASSERT_GE(cuts.size(), 3);
    // The first cut is given from 80 back to 30, so it is drawn from 30 × 1.9 = 57 over 50 × 1.9 =
    // 95 px. The second runs from 40 up to 0 and so starts at 0 with 76 px.
    EXPECT_DOUBLE_EQ(cuts[0].x, 57);
    EXPECT_DOUBLE_EQ(cuts[0].w, 95);
    EXPECT_DOUBLE_EQ(cuts[1].y, 0);
    EXPECT_DOUBLE_EQ(cuts[1].h, 76);
    // Equal end points are a dot.
    EXPECT_DOUBLE_EQ(cuts[2].w, 1);
    EXPECT_DOUBLE_EQ(cuts[2].h, 1);

    ASSERT_NE(label(d, "A"), nullptr);
    ASSERT_NE(label(d, "30"), nullptr);
    ASSERT_NE(label(d, "20"), nullptr);
    // The height is written turned along its side, the width level.
    EXPECT_TRUE(label(d, "20")->upright);
    EXPECT_FALSE(label(d, "30")->upright);
}

TEST(SheetDrawing, DisplaySettingsChangeFillsAndLabels)
{
    // The fields vary in kind on purpose: a colour as a plain number, where 255 is 0x0000FF, and a
    // width given as text. The remnants are the WeastRects, the waste is in the ScrapRects.
    const char *json = R"({"Width":100,"Height":100,
        "Pieces":[{"TopX":0,"TopY":0,"BottomX":10,"BottomY":10,"Color":255,"Code":"P","Width":10,"Height":10}],
        "WeastRects":[{"X":20,"Y":0,"Width":30,"Height":80},{"X":50,"Y":0,"Width":40,"Height":40}],
        "ScrapRects":[{"X":0,"Y":90,"Width":"10","Height":10},{"X":0,"Y":50,"Width":0,"Height":10}]})";
    struct Case
    {
        DrawingOptions options;
        quint32 pieceFill, remnantFill;
        // Expected text sizes are 10 and 12 times the font scale, without the fraction: 12 × 0.6 =
        // 7.2 gives 7. A size of 0 means that no such label may exist.
        int codeSize, dimsSize;
    } cases[] = {
        {{}, 0x0000FF, 0xDDDDDD, 10, 12},
        {{.colorMode = false}, 0xFFFFFF, 0xFFFFFF, 10, 12},
        {{.fontScale = 0.6}, 0x0000FF, 0xDDDDDD, 6, 7},
        {{.fontScale = 2}, 0x0000FF, 0xDDDDDD, 20, 24},
        {{.showDims = false, .showTags = false}, 0x0000FF, 0xDDDDDD, 0, 0},
    };
    for (const Case &c : cases) {
        // Dividing by 0.95 cancels the margin, so one unit is one pixel.
        const LayoutDrawing d = LayoutDrawing::sheet(page(json), 100 / 0.95, c.options);
        // Without colours the piece and both remnants are white, which makes three; with colours
        // the blue fill belongs to the piece alone. The waste's tint on the next line is the same
        // in either mode.
        EXPECT_EQ(filled(d, c.pieceFill).size(), c.pieceFill == 0xFFFFFF ? 3 : 1);
        EXPECT_EQ(filled(d, 0xFFF1F2).size(), 1) << "the scrap of width 0 is skipped";
        const DrawnLabel *code = label(d, "P");
        const DrawnLabel *tall = label(d, "30×80");
        const DrawnLabel *square = label(d, "40×40");
        if (c.codeSize == 0) {
            EXPECT_EQ(code, nullptr);
            EXPECT_EQ(tall, nullptr);
            continue;
        }
        ASSERT_TRUE(code && tall && square);
        EXPECT_EQ(code->size, c.codeSize);
        EXPECT_EQ(tall->size, c.dimsSize);
        // The 30×80 area is taller than wide, so its label is turned; a square one stays level.
        EXPECT_TRUE(tall->upright);
        EXPECT_FALSE(square->upright);
        ASSERT_NE(label(d, "10×10"), nullptr) << "the scrap's size from its numeric text";
    }
    EXPECT_EQ(filled(LayoutDrawing::sheet(page(json), 100 / 0.95, {}), 0xDDDDDD).size(), 2);
}

TEST(SheetDrawing, BrokenFieldsDrawWhatTheyCanWithoutEndlessWork)
{
    // Besides wrong kinds and missing fields, these hold sizes that are valid JSON but would break
    // plain arithmetic: a width of 1e-300 would make the scale about 3.4e302, and 1e300 times any
    // ordinary scale soon nears the limit of a double.
    const char *cases[] = {
        R"({"Width":0,"Height":100})",
        R"({"Width":"abc","Pieces":[{"TopX":1}]})",
        R"({"Height":100,"Pieces":"none","Lines":5})",
        R"({"Width":100,"Height":1e300,"WeastRects":[{"X":0,"Y":0,"Width":1e300,"Height":1e300}]})",
        R"({"Width":1e-300,"Height":1,"Pieces":[{"TopX":0,"TopY":0,"BottomX":1,"BottomY":1}]})",
        R"({"Width":100,"Height":100,"Pieces":[{"TopX":null,"TopY":"x","BottomX":true,"BottomY":[]}],
            "Lines":[{"X1":"1","Y1":null}],"ScrapRects":[{"X":-1e200,"Y":0,"Width":1e200,"Height":1e200}]})",
        R"({"Width":100,"Height":100,"WeastRects":[{"X":-50,"Y":-50,"Width":1e9,"Height":1e9}]})",
    };
    for (const char *json : cases) {
        const LayoutDrawing d = LayoutDrawing::sheet(page(json), 360, {});
        // The number of shapes must not grow with an area's size: hatching 1e9 units line by line
        // would never end, so the count is held against the limit for hatch lines.
        EXPECT_LE(d.shapes.size(), 3 * LayoutDrawing::MaxHatchLines) << json;
        for (const DrawnShape &s : d.shapes)
            EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.width) && std::isfinite(s.height))
                << json;
    }
}

TEST(BarDrawing, StripIsMirroredAndRearranged)
{
    // Rearranged from the left: B 0–200, A 203–303, C 306–356, waste 359–447, remnant 450–600.
    const ResultPage bar = page(R"({"IsOneDimensional":true,"Length":600,
        "Pieces":[{"TopX":0,"BottomX":100,"Code":"A","Color":"#FF0000"},
                  {"TopX":103,"BottomX":303,"Code":"B","Color":"#00FF00"},
                  {"TopX":459,"BottomX":509,"Code":"C","Color":"#0000FF"}],
        "WeastRects":[{"X":306,"Width":150}],"ScrapRects":[{"X":512,"Width":88}],
        "Lines":[{"X1":100},{"X1":303},{"X1":456},{"X1":509}]})");
    // The first caption goes with the remnant, the second with the waste. Pieces are laid longest
    // first, then the waste, then the remnant at the far end, with the cut widths of 3 kept
    // between them: 200 + 100 + 50 + 88 + 150 + 4 × 3 = 600.
    const LayoutDrawing d = LayoutDrawing::bar(bar, 600, {}, "Edge", "Scrap");
    // The shortest piece (50) gets 58 px: 600 / 50 × 58.
    EXPECT_DOUBLE_EQ(d.width, 696);
    // Pixels per unit, 1.16 here; the expected positions below are in units and are multiplied by
    // it.
    const double k = 696.0 / 600;
    struct Case
    {
        quint32 color;
        double from, to;
    } pieces[] = {
        {0x00FF00, 0, 200},
        {0xFF0000, 203, 303},
        {0x0000FF, 306, 356},
    };
    for (const Case &c : pieces) {
        const QList<DrawnShape> r = filled(d, c.color);
        ASSERT_EQ(r.size(), 1);
        EXPECT_NEAR(r[0].x, c.from * k, 1e-9);
        EXPECT_NEAR(r[0].width, (c.to - c.from) * k, 1e-9);
        EXPECT_DOUBLE_EQ(r[0].y, 28);
    }
    // Cuts move along with the pieces. After the rearrangement each one stands where the next
    // segment begins: A at 203, C at 306, the waste at 359 and the remnant at 450. They are sorted
    // first, so the order of drawing is not part of the test.
    QList<double> cuts;
    for (const DrawnShape &s : filled(d, 0x8B1E2D))
        cuts.append(s.x / k);
    ASSERT_EQ(cuts.size(), 4);
    std::sort(cuts.begin(), cuts.end());
    EXPECT_NEAR(cuts[0], 203, 1e-6);
    EXPECT_NEAR(cuts[1], 306, 1e-6);
    EXPECT_NEAR(cuts[2], 359, 1e-6);
    EXPECT_NEAR(cuts[3], 450, 1e-6);
    EXPECT_EQ(filled(d, 0xF1F5F9).size(), 1);
    EXPECT_NEAR(filled(d, 0xF1F5F9)[0].x, 450 * k, 1e-9);
    ASSERT_NE(label(d, "Edge"), nullptr);
    ASSERT_NE(label(d, "150"), nullptr) << "a remnant's measure is always shown";
    ASSERT_NE(label(d, "B"), nullptr);

    // The same bar with colours and codes off: the piece's green must go, and so must its letter.
    const LayoutDrawing plain = LayoutDrawing::bar(bar, 600, {.colorMode = false, .showTags = false}, "E", "S");
    EXPECT_TRUE(filled(plain, 0x00FF00).isEmpty());
    EXPECT_EQ(label(plain, "B"), nullptr);
}

// A measure's value is measured in the strip's own font: it is left out where its line is too short for it, unless
// it is a remnant's, which, like a word, grows beyond its segment and stays within the strip.
TEST(BarDrawing, MeasuresAndWordsFitTheirMeasuredText)
{
    // From the left: B 0–544, A 544–579, the waste 580–581 and the remnant 582–600; A gets 58 px.
    const LayoutDrawing d = LayoutDrawing::bar(page(R"({"IsOneDimensional":true,"Length":600,
        "Pieces":[{"TopX":0,"BottomX":35},{"TopX":36,"BottomX":580}],
        "WeastRects":[{"X":581,"Width":18}],"ScrapRects":[{"X":599,"Width":1}]})"),
                                               600, {}, "Edge", "Scrap");
    // Every letter is 30 px wide, whatever the font, so the outcome depends on the placing alone.
    // "18" measures 60 and ends up in a box of 67, "Edge" measures 120 and gets 126.
    const auto measure = [](const DrawnLabel &l) { return QSizeF(30.0 * l.text.size(), 10); };
    QList<QSizeF> sizes;
    const QList<DrawnLabel> placed
        = placeLabels(d.labels, QRectF(0, 0, d.width, d.height), d.pieceBoxes, measure, &sizes);
    const auto box = [&](const QString &text) {
        const auto it = std::find_if(placed.begin(), placed.end(), [&](const DrawnLabel &l) { return l.text == text; });
        // A label that was left out gives a null rectangle, which the isNull() checks below look
        // for.
        return it == placed.end() ? QRectF() : it->box;
    };
    const double k = d.width / 600;
    // The strip is 600 / 35 × 58, about 994 px, or 1.66 px a unit. "544" has room and keeps its
    // segment's box. The remnant's 18 units are only about 30 px, so its value and word grow past
    // them and are pushed back until they end at the strip's right edge.
    const struct
    {
        const char *text;
        double width, centre;
    } shown[] = {
        {"544", 544 * k, 272 * k},
        {"18", 67, d.width - 67 / 2.0},
        {"Edge", 126, d.width - 63},
    };
    for (const auto &c : shown) {
        SCOPED_TRACE(c.text);
        const QRectF b = box(QString::fromLatin1(c.text));
        EXPECT_NEAR(b.width(), c.width, 1e-6);
        EXPECT_NEAR(b.center().x(), c.centre, 1e-6);
        EXPECT_TRUE(b.left() >= -1e-6 && b.right() <= d.width + 1e-6);
    }
    EXPECT_TRUE(box("35").isNull()) << "58 px hold no value 67 wide";
    EXPECT_TRUE(box("1").isNull()) << "a waste's value that does not fit is left out";
    EXPECT_TRUE(box("Scrap").isNull()) << "the waste's word, whose only place is over the remnant's, is left out";
    EXPECT_EQ(filled(d, 0xE11D48).size(), 3u) << "but its line and ticks stay";
}

TEST(BarDrawing, LongBarsAndBrokenBarsStayBounded)
{
    const LayoutDrawing wide
        = LayoutDrawing::bar(page(R"({"IsOneDimensional":true,"Length":6000,"Pieces":[{"TopX":0,"BottomX":10}],
                 "ScrapRects":[{"X":10,"Width":5990}]})"),
                             300, {}, "E", "S");
    // Giving the piece of 10 its 58 px would need 6000 / 10 × 58 = 34800 px, so the width stops at
    // its upper limit.
    EXPECT_DOUBLE_EQ(wide.width, 24000);
    EXPECT_LE(wide.shapes.size(), 3 * LayoutDrawing::MaxHatchLines);
    // Measures read as the viewer's numbers, grouped by thousands.
    EXPECT_NE(label(wide, QStringLiteral("5,990")), nullptr);
    // No length at all, a negative length with positions near the limit of a double, and parts
    // that lie wholly beyond the bar's end.
    const char *broken[] = {
        R"({"IsOneDimensional":true})",
        R"({"IsOneDimensional":true,"Length":-5,"Pieces":[{"TopX":"a","BottomX":1e300}],"Lines":[{"X1":1e308}]})",
        R"({"IsOneDimensional":true,"Length":100,"Pieces":[{"TopX":500,"BottomX":600}],"WeastRects":[{"X":900,"Width":5}]})",
    };
    for (const char *json : broken) {
        const LayoutDrawing d = LayoutDrawing::bar(page(json), 300, {}, "E", "S");
        // Without a usable length the strip still fills the view of 300, and nothing may start
        // outside it.
        EXPECT_GE(d.width, 300) << json;
        for (const DrawnShape &s : d.shapes)
            EXPECT_TRUE(std::isfinite(s.x) && s.x >= 0 && s.x <= d.width) << json;
    }
}

TEST(CutSimulation, FollowsTheCutsThenBringsBackPiecesAndAreas)
{
    // Width 300 in a view of 300 / 0.95 px: one pixel per unit. Ten cuts of 300 px, 8 pieces and 2 remnants take
    // 10 × (0.6 + 0.1) + 0.15 + 8 × 0.41 + 2 × 0.26 s.
    QJsonArray lines, pieces;
    for (int i = 0; i < 10; ++i)
        lines.append(QJsonObject{{"X1", 0}, {"Y1", 10 * i}, {"X2", 300}, {"Y2", 10 * i}});
    // An eleventh cut with equal end points. It stays in the drawing's list, so the plan's indices
    // still match the drawing's, but it takes no time.
    lines.append(QJsonObject{{"X1", 5}, {"Y1", 5}, {"X2", 5}, {"Y2", 5}});
    for (int i = 0; i < 8; ++i)
        pieces.append(QJsonObject{{"TopX", 10 * i}, {"TopY", 0}, {"BottomX", 10 * i + 10}, {"BottomY", 10}});
    const QJsonArray remnants{QJsonObject{{"X", 0}, {"Y", 200}, {"Width", 10}, {"Height", 10}},
                              QJsonObject{{"X", 20}, {"Y", 200}, {"Width", 10}, {"Height", 10}}};
    const ResultPage sheet = ResultPage::read(
        QJsonObject{{"Width", 300}, {"Height", 300}, {"Lines", lines}, {"Pieces", pieces}, {"WeastRects", remnants}});
    const LayoutDrawing d = LayoutDrawing::sheet(sheet, 300 / 0.95, {});
    ASSERT_EQ(d.cuts.size(), 11);
    const CutSimulation plan = CutSimulation::plan(d);
    EXPECT_NEAR(plan.total, 10.95, 1e-9);
    // Each cut of 300 px takes 0.6 s and is followed by a pause of 0.1 s, so the second one starts
    // at 0.7 s.
    EXPECT_NEAR(plan.cuts[1].start, 0.7, 1e-9);
    EXPECT_DOUBLE_EQ(plan.cuts[10].duration, 0) << "a dot is skipped without a pause";
    // Pieces return only after the last cut: ten times 0.7 s and a further 0.15 s. The areas
    // follow when all eight pieces are back, 0.26 s apart.
    EXPECT_NEAR(plan.pieces[0], 7.15, 1e-9);
    EXPECT_NEAR(plan.areas[1], 7.15 + 8 * 0.41 + 0.26, 1e-9);

    struct Case
    {
        // Between its limits the time is 0.002 s a pixel: 300 px take 0.6 s and 600 px take 1.2 s.
        // A length of 0 is raised to 0.28 s, and 2000 px, which would take 4 s, are held at 1.65
        // s.
        double pixels, seconds;
    } times[] = {{0, 0.28}, {300, 0.6}, {600, 1.2}, {2000, 1.65}};
    for (const Case &c : times)
        EXPECT_NEAR(CutSimulation::timeFromLength(c.pixels), c.seconds, 1e-9) << c.pixels;

    // A reversed cut grows from its second point.
    const ResultPage reversed = ResultPage::read(QJsonObject{
        {"Width", 100},
        {"Height", 100},
        {"Lines",
         QJsonArray{QJsonObject{{"X1", 10}, {"Y1", 0}, {"X2", 10}, {"Y2", 80}, {"ReverseExecution", "TRUE"}}}}});
    // The flag arrives as the text "TRUE". It swaps the ends of the cut, so a line given from 0 to
    // 80 grows from 80 to 0.
    const DrawnCut cut = LayoutDrawing::sheet(reversed, 100 / 0.95, {}).cuts.first();
    EXPECT_DOUBLE_EQ(cut.fromY, 80);
    EXPECT_DOUBLE_EQ(cut.toY, 0);
}

// A thin strip on the top edge and a narrow upright strip keep their size labels on the sheet.
TEST(SheetDrawing, SizeLabelsStayInsideTheSheet)
{
    // One unit is 400 × 0.95 / 366, about 1.04 px, so the strips of 2.2 are little more than 2 px
    // thick, far less than the 14 px of a line of text.
    const LayoutDrawing d = LayoutDrawing::sheet(page(R"({"Width": 366, "Height": 183, "WeastRects": [
        {"X": 326, "Y": 0, "Width": 40, "Height": 2.2},
        {"X": 351.4, "Y": 2.6, "Width": 14.6, "Height": 62.6},
        {"X": 0, "Y": 180.8, "Width": 2.2, "Height": 2.2}]})"),
                                                 400, {});
    const QRectF sheet(0, 0, d.width, d.height);
    const struct
    {
        QString text;
        bool upright;
    } cases[]
        = {{QStringLiteral("40×2.2"), false}, {QStringLiteral("14.6×62.6"), true}, {QStringLiteral("2.2×2.2"), false}};
    for (const auto &c : cases) {
        const DrawnLabel *l = label(d, c.text);
        ASSERT_NE(l, nullptr) << c.text.toStdString();
        EXPECT_EQ(l->upright, c.upright) << c.text.toStdString();
        // A copy is moved, so the original box stays at hand for the last check.
        DrawnLabel placed = *l;
        const QSizeF text(48, 14);
        // First makes sure that the label really sticks out before fitInto(); otherwise the check
        // after it would prove nothing.
        EXPECT_FALSE(sheet.contains(placed.extent(text))) << c.text.toStdString();
        placed.fitInto(sheet, text);
        EXPECT_TRUE(sheet.contains(placed.extent(text))) << c.text.toStdString();
        // Moved only as far as needed: still touching its own strip.
        EXPECT_TRUE(placed.extent(text).intersects(l->box)) << c.text.toStdString();
    }
}

// Size labels of areas never cover another label: one slides along its area, or stands out of it onto blank sheet,
// else it is left out; labels with room stay where they are.
TEST(SheetDrawing, SizeLabelsOfNeighbouringAreasDoNotOverlap)
{
    // The last field is the number of area labels that must survive the placing; those for which
    // no place is found are dropped from the result.
    const struct
    {
        const char *name;
        const char *areas;
        const char *pieces;
        qsizetype shown;
    } cases[] = {
        {"two tall strips", R"([{"X": 100, "Y": 0, "Width": 4, "Height": 150},
                                {"X": 104, "Y": 0, "Width": 4, "Height": 150}])",
         "[]", 2},
        // The outer two stand out at their free sides; the middle one has none.
        {"three short strips", R"([{"X": 100, "Y": 0, "Width": 4, "Height": 30},
                                   {"X": 104, "Y": 0, "Width": 4, "Height": 30},
                                   {"X": 108, "Y": 0, "Width": 4, "Height": 30}])",
         "[]", 2},
        {"two flat strips", R"([{"X": 0, "Y": 50, "Width": 150, "Height": 4},
                                {"X": 0, "Y": 54, "Width": 150, "Height": 4}])",
         "[]", 2},
        // Its label would cover the piece wherever it touches the strip.
        {"a flat strip over a piece's width", R"([{"X": 0, "Y": 0, "Width": 100, "Height": 4}])",
         R"([{"TopX": 0, "TopY": 4, "BottomX": 100, "BottomY": 60, "Width": 100, "Height": 56, "Code": "A"}])", 0},
        {"a flat strip longer than the piece under it", R"([{"X": 0, "Y": 0, "Width": 200, "Height": 4}])",
         R"([{"TopX": 0, "TopY": 4, "BottomX": 100, "BottomY": 60, "Width": 100, "Height": 56, "Code": "A"}])", 1},
        {"wide remnants", R"([{"X": 0, "Y": 0, "Width": 200, "Height": 100},
                              {"X": 200, "Y": 0, "Width": 200, "Height": 100}])",
         "[]", 2},
    };
    // Stands in for a font: 6 px a character and 14 px high, so "4×150" is 30 px long.
    const auto measure = [](const DrawnLabel &l) { return QSizeF(6.0 * l.text.size(), 14); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutDrawing d = LayoutDrawing::sheet(
            page(qPrintable(QStringLiteral(R"({"Width": 400, "Height": 200, "WeastRects": %1, "Pieces": %2})")
                                .arg(c.areas, c.pieces))),
            400, {});
        const QRectF sheet(0, 0, d.width, d.height);
        const QList<DrawnLabel> placed = placeLabels(d.labels, sheet, d.pieceBoxes, measure);
        qsizetype shown = 0;
        for (const DrawnLabel &l : placed) {
            const QRectF e = l.extent(measure(l));
            EXPECT_TRUE(sheet.contains(e)) << l.text.toStdString();
            if (l.role != DrawnLabel::AreaSize)
                continue;
            ++shown;
            // The placed list can be shorter than the drawing's, so positions in the two do not
            // match. The label's box before placing is found by its role and owner instead.
            const auto own = std::find_if(d.labels.begin(), d.labels.end(), [&](const DrawnLabel &o) {
                                 return o.role == DrawnLabel::AreaSize && o.owner == l.owner;
                             })->box;
            // A label may leave its area sideways but not lengthwise: a turned one must still
            // share some of the area's height, a level one some of its width.
            EXPECT_TRUE(l.upright ? e.top() < own.bottom() && e.bottom() > own.top()
                                  : e.left() < own.right() && e.right() > own.left());
            for (const DrawnLabel &other : placed) {
                if (&other == &l)
                    continue;
                // Compared with every other label, the codes and sizes of pieces included, not
                // just with those of areas.
                EXPECT_FALSE(e.intersects(other.extent(measure(other))))
                    << l.text.toStdString() << " covers " << other.text.toStdString();
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
    // Labels with room are not moved.
    const LayoutDrawing wide = LayoutDrawing::sheet(page(R"({"Width": 400, "Height": 200, "WeastRects": [
        {"X": 0, "Y": 0, "Width": 200, "Height": 100}]})"),
                                                    400, {});
    const QList<DrawnLabel> placed
        = placeLabels(wide.labels, QRectF(0, 0, wide.width, wide.height), wide.pieceBoxes, measure);
    ASSERT_EQ(placed.size(), 1);
    // With nothing in its way the box must come back exactly equal, not merely close.
    EXPECT_EQ(placed[0].box, wide.labels[0].box);
}

// A real kitchen leaves remnant strips under 2 cm wide beside its pieces. Where the screen paints them, at a
// phone's width and a wide window's, every piece keeps both its sizes, no label lies over another, and no
// remnant's or waste's label lies over a piece.
TEST(SheetDrawing, LabelsNeverCoverPieces)
{
    // The canvas measures text with real fonts, so they have to be installed before it places any
    // label.
    Fonts::install();
    const OptimizationResult result(PlanFixtures::kitchen());
    // Counted over all sheets and both widths. The checks at the end fail if the kitchen had no
    // thin strips or no area labels, in which case the loops would have tested nothing.
    int thinStrips = 0, areaLabels = 0;
    for (const double view : {360.0, 1000.0}) {
        for (const ResultPage &sheet : result.pages()) {
            SCOPED_TRACE(view);
            for (const ResultRect &r : sheet.weastRects)
                thinStrips += std::min(r.width, r.height) < 2;
            LayoutCanvas canvas;
            canvas.setProperty("regularFamily", QStringLiteral("Verdana"));
            const LayoutDrawing d = LayoutDrawing::sheet(sheet, view, {});
            canvas.setDrawing(d);
            const QList<DrawnLabel> &placed = canvas.placedLabels();
            for (qsizetype i = 0; i < placed.size(); ++i) {
                // Shrunk by 0.3 px on each side, so that labels which merely touch, or differ by
                // rounding, do not count as overlapping.
                const QRectF e = canvas.placedExtent(i).adjusted(0.3, 0.3, -0.3, -0.3);
                for (qsizetype j = 0; j < placed.size(); ++j)
                    EXPECT_TRUE(i == j || !e.intersects(canvas.placedExtent(j)))
                        << placed[i].text << " over " << placed[j].text;
                if (placed[i].role != DrawnLabel::AreaSize)
                    continue;
                ++areaLabels;
                for (const QRectF &piece : d.pieceBoxes)
                    EXPECT_FALSE(e.intersects(piece)) << placed[i].text << " over a piece";
            }
            // A piece label's owner is the piece's index, and the boxes follow the same order.
            // Exactly two are asked for, the width and the height, so a dropped size fails as much
            // as a doubled one.
            for (qsizetype p = 0; p < d.pieceBoxes.size(); ++p)
                EXPECT_EQ(
                    std::count_if(placed.begin(), placed.end(),
                                  [&](const DrawnLabel &l) { return l.role == DrawnLabel::PieceSize && l.owner == p; }),
                    2)
                    << "piece " << sheet.pieces.value(p).code;
        }
    }
    EXPECT_GT(thinStrips, 0) << "the kitchen leaves thin strips";
    EXPECT_GT(areaLabels, 0);
}

// With the bands taken off the cut, a door ordered 180 × 50 is placed and cut 179.6 × 49.6: that is what it reads.
TEST(SheetDrawing, PiecesShowTheSizeThatIsCut)
{
    // The size comes from the corners: 189.6 − 10 = 179.6 and 69.6 − 20 = 49.6, in whichever order
    // the corners are given. Only when they coincide does the ordered 180 × 50 take their place.
    const struct
    {
        const char *piece;
        const char *width, *height;
    } cases[] = {
        {R"({"TopX": 10, "TopY": 20, "BottomX": 189.6, "BottomY": 69.6, "Width": 180, "Height": 50})", "179.6", "49.6"},
        {R"({"TopX": 189.6, "TopY": 69.6, "BottomX": 10, "BottomY": 20, "Width": 180, "Height": 50})", "179.6", "49.6"},
        // Corners that give no size leave the ordered one.
        {R"({"TopX": 10, "TopY": 20, "BottomX": 10, "BottomY": 20, "Width": 180, "Height": 50})", "180", "50"},
    };
    for (const auto &c : cases) {
        const LayoutDrawing d = LayoutDrawing::sheet(
            page(qPrintable(QStringLiteral(R"({"Width": 366, "Height": 183, "Pieces": [%1]})").arg(c.piece))), 400, {});
        // The sizes are collected in label order, and the comparison expects the width before the
        // height.
        QStringList sizes;
        for (const DrawnLabel &l : d.labels)
            if (l.role == DrawnLabel::PieceSize)
                sizes << l.text;
        EXPECT_EQ(sizes, QStringList({c.width, c.height})) << c.piece;
    }
}

// A wide strip paints only what is in view; a label whose middle has just left the view still shows its part.
TEST(BarDrawing, ALabelHalfInViewIsPainted)
{
    Fonts::install();
    // Colours are turned off in the drawing it gets, which makes the pieces white, so the dark
    // pixels counted below do not come from a fill.
    LayoutCanvas canvas;
    canvas.setProperty("boldFamily", QStringLiteral("Verdana"));
    canvas.setDrawing(LayoutDrawing::bar(page(R"({"IsOneDimensional":true,"Length":600,
        "Pieces":[{"TopX":0,"BottomX":300,"Code":"ABCDEFGHIJKL"},{"TopX":300,"BottomX":600,"Code":"B"}]})"),
                                         600, {.colorMode = false}, "E", "S"));
    const QList<DrawnLabel> &labels = canvas.placedLabels();
    const auto code
        = std::find_if(labels.begin(), labels.end(), [](const DrawnLabel &l) { return l.text == "ABCDEFGHIJKL"; });
    ASSERT_NE(code, labels.end());
    // placedExtent() takes the label's index in placedLabels(), which the distance from the list's
    // start gives.
    const QRectF text = canvas.placedExtent(code - labels.begin());
    // A text narrower than this would leave too few pixels in view for the count at the end to
    // mean anything.
    ASSERT_GT(text.width(), 40);
    // The view ends 6 px before the text's middle.
    constexpr int view = 100;
    canvas.setOriginX(text.center().x() + 6 - view);
    QImage image(view, 78, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.paintDrawing(&painter, QRectF(0, 0, view, 78));
    // Painting has to be finished before the pixels are read.
    painter.end();
    int ink = 0;
    // The label's extent is in strip coordinates; subtracting the origin gives the column in the
    // image. Every pixel darker than middle grey counts as ink.
    for (int x = int(text.left() - canvas.originX()); x < view; ++x)
        for (int y = int(text.top()); y < int(text.bottom()); ++y)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 20) << "the left half of the code is painted";
}

// The labels of a map as the paper places them (its sizes, its scale and a text as wide as its letters): a strip too
// thin for its sizes shows them beside itself where no other piece lies, never on a neighbour; a code keeps a word's
// room from a size on the same line; a bar's code stays under its own segment or is left out.
TEST(LabelFrames, NoLabelStandsOnAnotherPiece)
{
    // At 523 / 366, about 1.43 a unit, the strip of 0.8 is only some 1.1 high, while a size label
    // at text size 10 is 12 high. It cannot stand inside and has to go beside the strip.
    const DrawingOptions paper{.sizeText = 10, .codeText = 9, .areaText = 10, .backing = 1.8, .scale = 523.0 / 366};
    const auto measure = [](const DrawnLabel &l) { return QSizeF(0.55 * l.size * l.text.size(), 1.2 * l.size); };
    const struct
    {
        const char *name;
        const char *pieces;
        const char *remnants;
        // The piece, from 0, that must show both its sizes.
        int sized;
    } cases[] = {
        {"a 0.8 strip between two pieces",
         R"([{"TopX": 0, "TopY": 0, "BottomX": 100, "BottomY": 50, "Code": "A"},
             {"TopX": 0, "TopY": 50, "BottomX": 240, "BottomY": 50.8, "Code": "plinth"},
             {"TopX": 0, "TopY": 50.8, "BottomX": 80, "BottomY": 100, "Code": "C"}])",
         "[]", 1},
        {"a 4 cm strip between a piece and a remnant",
         R"([{"TopX": 120, "TopY": 60, "BottomX": 360, "BottomY": 100, "Code": "D"},
             {"TopX": 120, "TopY": 100, "BottomX": 360, "BottomY": 104, "Code": "قرنیز"}])",
         R"([{"X": 120, "Y": 104, "Width": 246, "Height": 79}])", 1},
        {"a rail with its code", R"([{"TopX": 20, "TopY": 120, "BottomX": 110, "BottomY": 127, "Code": "تیر90"}])",
         "[]", 0},
        {"plinths side by side", R"([{"TopX": 0, "TopY": 0, "BottomX": 240, "BottomY": 10, "Code": "plinth"},
             {"TopX": 0, "TopY": 10, "BottomX": 240, "BottomY": 20, "Code": "plinth"},
             {"TopX": 240, "TopY": 0, "BottomX": 340, "BottomY": 10, "Code": "plinth"}])",
         "[]", 2},
    };
    // Whether a border of the piece runs through the box.
    const auto struck = [](const QRectF &box, const QRectF &piece) {
        const auto inside = [](double v, double low, double high) { return v > low && v < high; };
        return (piece.left() < box.right() && piece.right() > box.left()
                && (inside(piece.top(), box.top(), box.bottom()) || inside(piece.bottom(), box.top(), box.bottom())))
            || (piece.top() < box.bottom() && piece.bottom() > box.top()
                && (inside(piece.left(), box.left(), box.right()) || inside(piece.right(), box.left(), box.right())));
    };
    int beside = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutDrawing d = LayoutDrawing::sheet(
            page(qPrintable(QStringLiteral(R"({"Width": 366, "Height": 183, "Pieces": %1, "WeastRects": %2})")
                                .arg(c.pieces, c.remnants))),
            523, paper);
        // Receives the measured text size of each placed label, at the same index as the label.
        QList<QSizeF> sizes;
        const QList<DrawnLabel> placed
            = placeLabels(d.labels, QRectF(0, 0, d.width, d.height), d.pieceBoxes, measure, &sizes);
        for (qsizetype i = 0; i < placed.size(); ++i) {
            const DrawnLabel &l = placed[i];
            const QRectF e = l.extent(sizes[i]).adjusted(0.01, 0.01, -0.01, -0.01);
            // An owner is a piece's index only for piece labels; for an area label it counts
            // areas. That is why the exception for the label's own piece leaves out the AreaSize
            // role.
            for (qsizetype p = 0; p < d.pieceBoxes.size(); ++p)
                EXPECT_TRUE((l.role != DrawnLabel::AreaSize && p == l.owner) || !e.intersects(d.pieceBoxes[p]))
                    << l.text << " stands on piece " << p;
            // No piece's border runs through a label, its own piece's included, past the half unit that a label
            // may reach beyond its piece; a size beside its strip keeps clear of it on a white backing, over
            // whatever hatching or line lies there.
            const QRectF inner = e.adjusted(0.5, 0.5, -0.5, -0.5);
            for (qsizetype p = 0; p < d.pieceBoxes.size(); ++p)
                EXPECT_FALSE(struck(inner, d.pieceBoxes[p])) << l.text << " is struck by a border of piece " << p;
            // A size that does not fit within its piece, give or take half a unit, counts as
            // standing beside it. It must then keep a whole unit away from the strip.
            if (l.role == DrawnLabel::PieceSize && !l.own.adjusted(-0.5, -0.5, 0.5, 0.5).contains(e)) {
                ++beside;
                EXPECT_FALSE(e.adjusted(-1, -1, 1, 1).intersects(l.own)) << l.text << " leans on its strip";
                EXPECT_GT(l.backing, 0) << l.text << " stands beside its strip with no backing";
            }
            if (l.role != DrawnLabel::PieceCode)
                continue;
            for (qsizetype j = 0; j < placed.size(); ++j) {
                const QRectF other = placed[j].extent(sizes[j]);
                // Two labels share a line as soon as their heights overlap at all. The gap between
                // them must then be at least the code's own text size, on either side.
                const bool sameLine = other.top() < e.bottom() && other.bottom() > e.top();
                EXPECT_TRUE(i == j || !sameLine || other.left() >= e.right() + l.size
                            || other.right() + l.size <= e.left())
                    << l.text << " reads as one with " << placed[j].text;
            }
        }
        // Only this piece is bound to show both sizes; the others may lose theirs to the rules
        // above.
        EXPECT_EQ(
            std::count_if(placed.begin(), placed.end(),
                          [&](const DrawnLabel &l) { return l.role == DrawnLabel::PieceSize && l.owner == c.sized; }),
            2);
    }
    // Without a single size beside its strip, the checks for distance and backing would never have
    // run.
    EXPECT_GT(beside, 0) << "the thin strips show their sizes beside them";

    // A 15 cm piece on a bar of 600 has 9.9 pt: its code stays within, or is left out; beside it, the word of a
    // narrow scrap grows past its segment, and the code keeps a word's room from it.
    const LayoutDrawing bar = LayoutDrawing::bar(page(R"({"IsOneDimensional": true, "Length": 600, "Pieces": [
        {"X1": 0, "X2": 15, "Code": "پرکننده"}, {"X1": 15, "X2": 315, "Code": "تیر90"}],
        "ScrapRects": [{"X": 315.5, "Width": 2}]})"),
                                                 395, {}, {}, QStringLiteral("Scrap"));
    QList<QSizeF> sizes;
    // No piece boxes are passed for a bar, so what holds a code to its segment can only come from
    // the label itself.
    const QList<DrawnLabel> placed = placeLabels(bar.labels, QRectF(0, 0, bar.width, bar.height), {}, measure, &sizes);
    const QStringList codes{QStringLiteral("پرکننده"), QStringLiteral("تیر90")};
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QRectF e = placed[i].extent(sizes[i]);
        const bool within = placed[i].own.adjusted(-0.5, -0.5, 0.5, 0.5).contains(e);
        EXPECT_TRUE(!codes.contains(placed[i].text) || within) << placed[i].text << " spills out of its segment";
        // The second condition makes the loop run for codes only; sizes and captions may stand
        // closer together.
        for (qsizetype j = 0; j < placed.size() && codes.contains(placed[i].text); ++j) {
            const QRectF other = placed[j].extent(sizes[j]);
            const bool sameLine = other.top() < e.bottom() && other.bottom() > e.top();
            EXPECT_TRUE(i == j || !sameLine || other.left() >= e.right() + placed[i].size
                        || other.right() + placed[i].size <= e.left())
                << placed[i].text << " reads as one with " << placed[j].text;
        }
    }
    // Leaving labels out is allowed above, so this makes sure that the long piece, with 300 × 395
    // / 600 = 197.5 for its code, still shows it.
    EXPECT_TRUE(std::any_of(placed.begin(), placed.end(),
                            [](const DrawnLabel &l) { return l.text == QStringLiteral("تیر90"); }));
}

// A remnant's or waste's size stands on its own area, or out of it onto nothing else, level with it;
// never on a piece or on another area, where the user would read it as that one's. The kitchen's top strips lie over
// remnants and doors, at a phone's widths and a wide window's, at text sizes 1 and 2; an area with room for its size
// only at size 1 keeps it at size 2, set smaller, while one that is boxed in even then goes without.
TEST(LabelFrames, SizeOnItsOwnArea)
{
    Fonts::install();
    const OptimizationResult kitchen(PlanFixtures::kitchen());
    // Both areas are walled in, with gaps of only 0.4. The first has pieces under it and to its
    // right and the sheet's edges on the other sides; the flat one lies between two pieces as wide
    // as the sheet. Neither size can move out of its area.
    const OptimizationResult boxed(QJsonDocument::fromJson(R"({"Pages": [{"Width": 366, "Height": 183,
        "WeastRects": [{"X": 0, "Y": 0, "Width": 100, "Height": 20}, {"X": 0, "Y": 150, "Width": 366, "Height": 3}],
        "Pieces": [{"TopX": 0, "TopY": 20.4, "BottomX": 100, "BottomY": 70.4, "Code": "A"},
                   {"TopX": 100.4, "TopY": 0, "BottomX": 200.4, "BottomY": 70.4, "Code": "B"},
                   {"TopX": 0, "TopY": 153.4, "BottomX": 366, "BottomY": 183, "Code": "C"},
                   {"TopX": 0, "TopY": 100, "BottomX": 366, "BottomY": 149.6, "Code": "D"}]}]})")
                                       .object());
    int areaLabels = 0;
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(QString::fromLatin1(locale));
        for (const double scale : {1.0, 2.0}) {
            for (const double view : {360.0, 390.0, 480.0, 1280.0}) {
                for (const OptimizationResult *result : {&kitchen, &boxed}) {
                    for (const ResultPage &sheet : result->pages()) {
                        SCOPED_TRACE(std::string(locale) + " " + std::to_string(view) + " at " + std::to_string(scale));
                        LayoutCanvas canvas;
                        canvas.setProperty("regularFamily", QStringLiteral("Verdana"));
                        const LayoutDrawing d = LayoutDrawing::sheet(sheet, view, {.fontScale = scale});
                        canvas.setDrawing(d);
                        // Taken from the drawing, not from the placed labels, so an area whose own
                        // size was left out is still protected from the sizes of others.
                        QList<DrawnLabel> areas;
                        for (const DrawnLabel &l : d.labels)
                            if (l.role == DrawnLabel::AreaSize)
                                areas.append(l);
                        const QList<DrawnLabel> &placed = canvas.placedLabels();
                        for (qsizetype i = 0; i < placed.size(); ++i) {
                            const DrawnLabel &l = placed[i];
                            // No label, at the map's right edge or any other, is cut by it.
                            EXPECT_TRUE(QRectF(0, 0, d.width, d.height)
                                            .adjusted(-0.01, -0.01, 0.01, 0.01)
                                            .contains(canvas.placedExtent(i)))
                                << l.text << " is cut at the map's edge";
                            if (l.role != DrawnLabel::AreaSize)
                                continue;
                            ++areaLabels;
                            const QRectF e = canvas.placedExtent(i).adjusted(0.3, 0.3, -0.3, -0.3);
                            EXPECT_TRUE(e.intersects(l.own)) << l.text << " is not on its area";
                            // A label is level with its area if its middle lies within the area's
                            // span or if it covers that span entirely. The second case is for
                            // areas shorter than their own text. A turned label is judged by
                            // height, a level one by width.
                            const QPointF middle = e.center();
                            EXPECT_TRUE(l.upright ? (middle.y() >= l.own.top() && middle.y() <= l.own.bottom())
                                                || (e.top() <= l.own.top() && e.bottom() >= l.own.bottom())
                                                  : (middle.x() >= l.own.left() && middle.x() <= l.own.right())
                                                || (e.left() <= l.own.left() && e.right() >= l.own.right()))
                                << l.text << " is not level with its area";
                            for (const DrawnLabel &other : areas)
                                EXPECT_TRUE(other.owner == l.owner || !e.intersects(other.own))
                                    << l.text << " stands on the area " << other.text;
                            for (const QRectF &piece : d.pieceBoxes)
                                EXPECT_FALSE(e.intersects(piece)) << l.text << " stands on a piece";
                        }
                        // Only the boxed-in sheet at one width has a known outcome for each label.
                        // At 390 px a unit is 390 × 0.95 / 366, about 1.01 px, so the remnant is
                        // some 20 px high and the strip 3 px.
                        if (result != &boxed || view != 390)
                            continue;
                        const auto shown = [&](const QString &text) {
                            return std::find_if(placed.begin(), placed.end(),
                                                [&](const DrawnLabel &l) { return l.text == text; });
                        };
                        const auto room = shown(QStringLiteral("100×20"));
                        ASSERT_NE(room, placed.end()) << "the remnant with room at size 1 keeps its size";
                        // At scale 1 the upper bound is 12 + 1, so the size has to stay at 12. At
                        // scale 2 it is 24, which the text must stay under, since the remnant has
                        // no room for that size.
                        EXPECT_TRUE(room->size >= 12 && room->size < 12 * scale + (scale == 1))
                            << "set at " << room->size << ", as small as it must be";
                        EXPECT_EQ(shown(QStringLiteral("366×3")), placed.end()) << "the boxed-in strip goes without";
                    }
                }
            }
        }
    }
    // The language is shared by the whole program, so it is set to Persian again for whatever runs
    // next.
    I18n::setLocale(QStringLiteral("fa"));
    EXPECT_GT(areaLabels, 0);
}

// A narrow waste beside a narrow remnant: their words, as the strip measures them in its own face,
// never print over each other or over a code, at a phone's widths and a wide window's, in either language; each
// shown word stays on its own area's span, and the remnant keeps its word.
TEST(LabelFrames, BarCaptionsApart)
{
    Fonts::install();
    // The stud's 19.5 units get 58 px, which makes the strip about 1785 px wide. The remnant then
    // has some 15 px and the waste some 6, both narrower than their words, so the captions compete
    // for the same place.
    const ResultPage bar = page(R"({"IsOneDimensional": true, "Length": 600, "Pieces": [
        {"X1": 0, "X2": 540, "Code": "rail"}, {"X1": 540.5, "X2": 560, "Code": "stud"}],
        "WeastRects": [{"X": 560.5, "Width": 5}], "ScrapRects": [{"X": 566, "Width": 2}]})");
    const struct
    {
        const char *locale;
        QString edge, scrap;
    } words[] = {{"fa", QStringLiteral("کناره"), QStringLiteral("ضایعات")},
                 {"en", QStringLiteral("Edge"), QStringLiteral("Scrap")}};
    for (const auto &w : words) {
        for (const double view : {360.0, 390.0, 480.0, 1280.0}) {
            SCOPED_TRACE(std::string(w.locale) + " " + std::to_string(view));
            LayoutCanvas canvas;
            canvas.setProperty("boldFamily", QStringLiteral("YekanBakh"));
            canvas.setProperty("regularFamily", QStringLiteral("YekanBakh"));
            canvas.setDrawing(LayoutDrawing::bar(bar, view, {}, w.edge, w.scrap));
            const QList<DrawnLabel> &placed = canvas.placedLabels();
            // Set once the remnant's word is seen. The waste's word may be missing, as the check
            // after the loop asks only for this one.
            bool edge = false;
            for (qsizetype i = 0; i < placed.size(); ++i) {
                const QRectF e = canvas.placedExtent(i).adjusted(0.3, 0.3, -0.3, -0.3);
                for (qsizetype j = 0; j < placed.size(); ++j)
                    EXPECT_TRUE(i == j || !e.intersects(canvas.placedExtent(j)))
                        << placed[i].text << " over " << placed[j].text;
                if (placed[i].text != w.edge && placed[i].text != w.scrap)
                    continue;
                edge = edge || placed[i].text == w.edge;
                // The word's middle must lie over its area, or the word must cover the whole area.
                // The allowance of 0.3 makes up for the shrinking of the extent above.
                const QRectF &own = placed[i].own;
                EXPECT_TRUE((e.center().x() >= own.left() && e.center().x() <= own.right())
                            || (e.left() <= own.left() + 0.3 && e.right() >= own.right() - 0.3))
                    << placed[i].text << " stands off its area";
            }
            EXPECT_TRUE(edge) << "the remnant keeps its word";
        }
    }
}
