/*
 * Checks how an optimizer reply is read, first through the small rules for numbers, flags, lengths
 * and colours, then through the whole document and the grouping of its bar pages. The replies are
 * loosely typed, so numbers may come as text and fields may be missing or of the wrong kind. A bad
 * field leads to a fallback value, while a text that is not a JSON object gives no result at all.
 * The tests share no state and can run in any order.
 */
#include "optimization/OptimizationResult.h"

#include "core/Numbers.h"
#include "support/Testing.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace ResultReading;

namespace {

// Broken JSON gives an empty object without an error, so a typo in a literal shows up as missing
// fields.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(ResultTest, TheNumericRuleTakesTheFirstNameThatHoldsANumber)
{
    const QJsonObject source = object(R"({"a": null, "b": "x", "c": "12.5", "d": true, "e": "", "f": [1]})");
    // Null and "x" are passed over, and the text "12.5" is accepted as a number.
    EXPECT_EQ(summaryNumber(source, {u"a", u"b", u"c"}, -1), 12.5);
    EXPECT_EQ(summaryNumber(source, {u"d"}, -1), 1);
    // The empty text ends the search, so the 12.5 under the next name is not reached.
    EXPECT_EQ(summaryNumber(source, {u"e", u"c"}, -1), 0) << "an empty text is 0";
    EXPECT_EQ(summaryNumber(source, {u"f", u"missing"}, -1), -1);
    EXPECT_EQ(summaryNumber(QJsonValue(), {u"c"}, -1), -1);
}

TEST(ResultTest, OneDimensionalTestsDiffer)
{
    const QJsonObject text = object(R"({"Pages": [{"IsOneDimensional": "true"}]})");
    EXPECT_FALSE(isOneDimensionalJson(text)) << "a text is not the value true";
    // The flag is also found in a page's report, under either spelling, and in Summery when there
    // are no pages.
    EXPECT_TRUE(isOneDimensionalJson(object(R"({"Pages": [{"report": {"isOneDimensional": true}}]})")));
    EXPECT_TRUE(isOneDimensionalJson(object(R"({"Summery": {"IsOneDimensional": true}, "Pages": []})")));
    EXPECT_TRUE(isOneDimensionalPage(object(R"({"Report": {"IsOneDimensional": true}})")));
}

TEST(ResultTest, BarsOfOneReportCountOnce)
{
    // A report whose LengthSheet is that of one bar is multiplied by Count, with room for
    // rounding: 600.5 still matches 600. At 1800 = 3 x 600 the report already covers the three
    // bars, so the factor is 1. A page without a length is taken as a match, a report without
    // LengthSheet is not.
    const struct
    {
        const char *page;
        double multiplier;
    } cases[] = {
        {R"({"Length": 600, "Count": 3, "report": {"LengthSheet": 600}})", 3},
        {R"({"Length": 600, "Count": 3, "report": {"LengthSheet": 600.5}})", 3},
        {R"({"Length": 600, "Count": 3, "report": {"LengthSheet": 1800}})", 1},
        {R"({"Length": 600, "Count": 3, "report": {}})", 1},
        {R"({"Width": "600", "Count": "3", "report": {"LengthSheet": 600}})", 3},
        {R"({"Count": 3, "report": {"LengthSheet": 600}})", 3},
        {R"({"Length": 600, "report": {"LengthSheet": 600}})", 1},
    };
    for (const auto &c : cases) {
        const QJsonObject page = object(c.page);
        EXPECT_EQ(oneDimensionalReportMultiplier(page, reportOf(page)), c.multiplier) << c.page;
    }
}

TEST(ResultTest, LengthsConvertByTheSettingsUnit)
{
    EXPECT_EQ(sourceLengthToMeters(650, unitOf(u"mm"_s)), 0.65);
    EXPECT_EQ(sourceLengthToCentimeters(650, unitOf(u"MM"_s)), 65);
    EXPECT_EQ(sourceLengthToMeters(250, unitOf(u"CM"_s)), 2.5);
    // An empty unit is read as centimetres, so 250 stays 250.
    EXPECT_EQ(sourceLengthToCentimeters(250, unitOf(u""_s)), 250);
    EXPECT_EQ(sourceLengthToMeters(NAN, LengthUnit::Centimetres), 0);
    const QJsonObject report = object(R"({"LengthRemnants": 30, "LengthScraps": "5"})");
    // Remnants and scraps are added, 30 + 5, with the second given as text.
    EXPECT_EQ(unusedLength(report), 35);
    // The fallback is already in metres and is returned as it is; converted from millimetres it
    // would be 0.007.
    EXPECT_EQ(summaryLengthMeters(report, {u"None"}, 7, LengthUnit::Millimetres), 7);
}

TEST(ResultTest, ColoursReadFromTextsAndNumbers)
{
    // Three hex digits are doubled, so #abc is AABBCC, and white space inside or around the text
    // is ignored. Without a # or 0x prefix the digits are decimal: "16" is 16, not 0x16. A word
    // such as "red" gives black.
    const struct
    {
        QJsonValue value;
        quint32 colour;
    } cases[] = {
        {u"#0000FF"_s, 0x0000FF}, {255, 0x0000FF}, {u"#abc"_s, 0xAABBCC},     {u" 0X12 34 56"_s, 0x123456},
        {u"red"_s, 0x000000},     {u"16"_s, 16},   {u"#ab\nc\r"_s, 0xAABBCC}, {u"\u00A0#FF0000 "_s, 0xFF0000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseColorAny(c.value), c.colour) << Numbers::jsonToText(c.value).toStdString();
    EXPECT_EQ(sheetColor(u"#00FF00"_s), 0x00FF00u);
    // A missing colour differs from an unreadable one, which is black.
    EXPECT_EQ(PlacedPiece::read({}).color, 0xFFFFFFu) << "a piece without a colour is white";
}

TEST(ResultTest, ADocumentIsReadAsFarAsItGoes)
{
    // The document mixes good and bad values on purpose. The product id is 2^53 + 1, which a
    // double cannot hold, 1e300 is far beyond any integer type, and one page is a plain string.
    const QByteArray text = R"({"Pages": [
        {"Width": 366, "Height": "183", "Count": 2, "IdProduct": 9007199254740993, "Code": "",  "code": "x",
         "Pieces": [{"TopX": 0, "TopY": 0, "BottomX": 50, "BottomY": 40, "Color": "#FF0000",
                     "BoundLeft": {"Value": 2}, "BoundTop": {"Value": true}, "BoundBot": {"Value": "4"}}],
         "Lines": [{"X1": 1, "Y1": 0, "X2": 1, "Y2": 183, "ReverseExecution": "TRUE"}, {}],
         "report": {"CutCount": "7", "CountParts": null}},
        "not a page",
        {"Count": 1e300, "Pieces": "none", "WeastRects": [{"X": "a"}]}],
        "Summery": {"PercentParts": "81.5", "BoundLengths": [{"BoundId": 4, "TotalLengthMeters": 3}, {"Value": 3}],
                    "UnplacedProducts": [{"IdProduct": 9, "Count": "2", "Pieces": [
                        {"Code": "a", "UnplacedCount": 2}, {"Code": "b", "UnplacedCount": 0}]}]},
        "Unknown": {"kept": 123456789012345678}})";
    const std::optional<OptimizationResult> result = OptimizationResult::parse(text);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pages().size(), 3);
    const ResultPage &first = result->pages()[0];
    EXPECT_EQ(first.height, 183);
    EXPECT_EQ(first.idProduct, 9007199254740993) << "a long id keeps its digits";
    EXPECT_EQ(first.code, u"") << "an empty Code still counts";
    EXPECT_EQ(first.pieces[0].color, 0xFF0000u);
    EXPECT_EQ(first.pieces[0].boundLeft, 2);
    // The general number rule reads true as 1, but a band size does not accept it.
    EXPECT_EQ(first.pieces[0].boundTop, 0) << "a flag is no band";
    EXPECT_EQ(first.pieces[0].boundBottom, 4);
    // Here the text "TRUE" does count as set, unlike the one-dimensional flag, which must be a
    // real boolean.
    EXPECT_TRUE(first.lines[0].reverseExecution);
    EXPECT_EQ(first.report.countCuts, 7);
    EXPECT_FALSE(first.report.countParts);
    EXPECT_TRUE(std::isnan(first.lines[1].x1)) << "an absent direct value is no number";

    // The string entry keeps its place as an empty page with count 1, so later pages keep their
    // index.
    const ResultPage &empty = result->pages()[1];
    EXPECT_EQ(empty.count, 1);
    EXPECT_TRUE(empty.pieces.isEmpty());
    EXPECT_EQ(result->pages()[2].barCount, 1e300);
    EXPECT_TRUE(std::isnan(result->pages()[2].weastRects[0].x));

    ASSERT_TRUE(result->summary());
    EXPECT_EQ(result->efficiency(), 81.5);
    // The second entry has no BoundId and is left out.
    ASSERT_EQ(result->summary()->boundLengths.size(), 1);
    EXPECT_EQ(result->summary()->boundLengths[0].boundId, 4);
    ASSERT_EQ(result->summary()->unplacedProducts.size(), 1);
    EXPECT_EQ(result->summary()->unplacedProducts[0].count, 2);
    // Piece b has nothing unplaced and is left out.
    EXPECT_EQ(result->summary()->unplacedProducts[0].pieces.size(), 1);
    EXPECT_TRUE(result->toJson().contains("123456789012345678")) << "unknown fields are stored as sent";
}

TEST(ResultTest, BrokenDocumentsGiveNoLayoutsAndNoCrash)
{
    // This is valid JSON, but the top level has to be an object.
    EXPECT_FALSE(OptimizationResult::parse("[1, 2]"));
    EXPECT_FALSE(OptimizationResult::parse("{"));
    // Once the top level is an object, parsing succeeds. Pages that are empty or not an array mean
    // no layouts, and a percentage that cannot be read means 0.
    const struct
    {
        const char *text;
        bool layouts;
        double efficiency;
    } cases[] = {
        {R"({"Pages": []})", false, 0},
        {R"({"Pages": {}})", false, 0},
        {R"({"Pages": [{}]})", true, 0},
        {R"({"Pages": [{}], "Summery": {"PercentParts": null}})", true, 0},
        {R"({"Pages": [{}], "Summery": {"PercentParts": "x"}})", true, 0},
        {R"({"Pages": [{}], "Summery": []})", true, 0},
    };
    for (const auto &c : cases) {
        const auto result = OptimizationResult::parse(c.text);
        ASSERT_TRUE(result) << c.text;
        EXPECT_EQ(result->hasLayouts(), c.layouts) << c.text;
        EXPECT_EQ(result->efficiency(), c.efficiency) << c.text;
    }
}

TEST(ResultTest, BarPagesAreGroupedByMaterial)
{
    // The seven entries make five groups in order of first appearance: product 7 twice, product 9,
    // K1, loose, and the last page, which names no material. The null entry forms no group.
    const auto result = OptimizationResult::parse(R"({"Pages": [
        {"IdProduct": 7, "Count": 2, "Name": "Pine"}, {"IdProduct": 9}, null, {"IdProduct": "7", "Count": 3},
        {"Code": "K1"}, {"Name": "loose", "Count": 0}, {"Count": -4}]})");
    ASSERT_TRUE(result);
    const QList<BarMaterialGroup> groups = groupOneDimensionalPages(result->pages());
    ASSERT_EQ(groups.size(), 5);
    EXPECT_EQ(groups[0].idProduct, 7);
    EXPECT_EQ(groups[0].name, u"Pine");
    EXPECT_EQ(groups[0].pages.size(), 2) << "a number and its text are one material";
    // 2 + 3 from the two pages of product 7.
    EXPECT_EQ(groups[0].count, 5);
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_EQ(groups[2].name, u"K1");
    EXPECT_FALSE(groups[2].idProduct);
    EXPECT_EQ(groups[3].name, u"loose");
    EXPECT_EQ(groups[3].count, 1) << "a count of 0 still cuts one bar";
    EXPECT_EQ(groups[4].pages.size(), 1) << "a page without material stands alone";
}
