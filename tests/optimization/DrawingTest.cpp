#include "optimization/BranchDisplayLayout.h"
#include "optimization/PieceEdgeBands.h"

#include "support/Testing.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

QString dashes(const QList<EdgeBandDash> &list)
{
    QStringList texts;
    for (const EdgeBandDash &d : list)
        texts << u"%1 %2,%3 %4x%5"_s.arg(d.side).arg(d.x).arg(d.y).arg(d.width).arg(d.height);
    return texts.join(u"; "_s);
}

// Positions of the pieces, remnants and waste, and of the cuts, as "start-end".
QString spans(const QJsonArray &list, const char *from, const char *to)
{
    QStringList texts;
    for (const QJsonValue &value : list) {
        const QJsonObject item = value.toObject();
        const double start = item.value(QLatin1StringView(from)).toDouble();
        texts << (to ? u"%1-%2"_s.arg(start).arg(item.value(QLatin1StringView(to)).toDouble())
                     : QString::number(start));
    }
    return texts.join(u' ');
}

} // namespace

TEST(DrawingTest, EdgeBandsAreDashedInsideThePiece)
{
    const PlacedPiece piece = PlacedPiece::read(
        object(R"({"BoundTop": {"Value": 4}, "BoundBot": {"Value": 2}, "BoundLeft": {"Value": 0}})"));
    // Run 30 - 4: three dashes of 5 with gaps of 3, centred.
    EXPECT_EQ(dashes(PieceEdgeBands::rectangles(piece, 10, 20, 30, 40)),
              u"Top 14.5,22 5x2.5; Top 22.5,22 5x2.5; Top 30.5,22 5x2.5; "
              u"Bottom 14.5,56.75 5x1.25; Bottom 22.5,56.75 5x1.25; Bottom 30.5,56.75 5x1.25"_s);
    // A tiny piece: the thickness and inset shrink with it, and one dash spans the run.
    EXPECT_EQ(dashes(PieceEdgeBands::rectangles(piece, 0, 0, 4, 8)).section(u"; "_s, 0, 0), u"Top 0.5,0.5 3x1"_s);
    EXPECT_EQ(PieceEdgeBands::rectangles(piece, 0, 0, 0, 10).size(), 0);
    EXPECT_EQ(PieceEdgeBands::rectangles(piece, NAN, 0, 10, 10).size(), 0);
    EXPECT_EQ(PieceEdgeBands::rectangles(piece, 0, 0, 30, 40, 0.65).size(), 10) << "points make more, smaller dashes";
}

TEST(DrawingTest, BarsShowPiecesLongestFirstAndKeepTheirGaps)
{
    // Result positions on a bar of 100: a remnant 0-10, a short piece 12-22, a long piece 22-52, waste 60-70.
    const QJsonObject page = object(R"({
        "Pieces": [{"TopX": 12, "BottomX": 22, "Code": "short"}, {"X1": 22, "X2": 52, "Code": "long"}],
        "WeastRects": [{"X": 0, "Width": 10}],
        "ScrapRects": [{"X": 60, "Width": 10}],
        "Lines": [{"X1": 22}, {"X1": 52}, {"X2": 37}, {"X1": "x"}]})");
    const BranchDisplayLayout layout = BranchDisplayLayout::create(page, 100);
    // Strip positions (100 - result): waste 30-40, long 48-78, short 78-88, remnant 90-100, so the gaps from the left
    // are 30, 8, 0 and 2. The long piece takes the first span, the short one the second, then waste and remnant.
    EXPECT_EQ(spans(layout.pieces, "TopX", "BottomX"), u"40-70 22-32"_s);
    EXPECT_EQ(spans(layout.pieces, "X1", "X2"), u"40-70 0-0"_s) << "only a piece that has X1 and X2 gets them";
    EXPECT_EQ(spans(layout.weastRects, "X", nullptr), u"0"_s);
    EXPECT_EQ(spans(layout.scrapRects, "X", nullptr), u"12"_s);
    // A cut stays on the boundary of the same span from the left; one inside the long piece's old place moves
    // proportionally into the second span.
    EXPECT_EQ(spans(layout.lines, "X1", nullptr), u"22 32 0 0"_s);
    EXPECT_EQ(layout.lines[2].toObject().value(u"X2"_s).toDouble(), 27);
    EXPECT_EQ(layout.lines[3].toObject().value(u"X1"_s).toString(), u"x");
    EXPECT_EQ(page.value(u"Pieces"_s).toArray()[0].toObject().value(u"TopX"_s).toInt(), 12) << "the page is kept";

    const QJsonObject overlapping
        = object(R"({"Pieces": [{"TopX": 0, "BottomX": 60}, {"TopX": 50, "BottomX": 90}], "Lines": [{"X1": 60}]})");
    const BranchDisplayLayout kept = BranchDisplayLayout::create(overlapping, 100);
    EXPECT_EQ(spans(kept.pieces, "TopX", "BottomX"), u"0-60 50-90"_s);
    EXPECT_EQ(spans(BranchDisplayLayout::create(overlapping, NAN).pieces, "TopX", "BottomX"), u"0-60 50-90"_s);
}

TEST(DrawingTest, TheStripGrowsForItsShortestPiece)
{
    const QJsonArray pieces
        = object(R"({"P": [{"TopX": 0, "BottomX": 10}, {"Width": 2}, {"TopX": 5}]})")[u"P"_s].toArray();
    EXPECT_EQ(BranchDisplayLayout::oneDimensionalScrollableWidth(600, pieces, 400), 17400);
    EXPECT_EQ(BranchDisplayLayout::oneDimensionalScrollableWidth(6000, pieces, 400), 24000);
    EXPECT_EQ(BranchDisplayLayout::oneDimensionalScrollableWidth(6, pieces, 400), 400);
    EXPECT_EQ(BranchDisplayLayout::oneDimensionalScrollableWidth(600, QJsonArray{}, 400), 400);
}
