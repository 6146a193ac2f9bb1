/*
 * Checks the stock rules on plain values, with no database or screen: cleaning a typed number,
 * totalling the footer and planning an arrangement. Rows to arrange hold their numbers as text, so
 * equal sizes must be recognised by value. Totals are doubles that become rounded text in a second
 * step, and the report's own formatting must agree with it.
 */
#include "inventory/StockRules.h"

#include "inventory/ReportFigures.h"

#include "support/Testing.h"

using StockRules::Arranged;

TEST(StockRules, CommitsATypedNumberToOneDecimalAndNeverToANonNumber)
{
    // Digits past the first decimal are cut, not rounded, so 1.25 gives 1.2. A comma counts as a
    // point, a second separator ends the number, and text without digits gives 0.
    const QList<std::pair<QString, QString>> cases{
        {"", "0"},    {" 12 ", "12"}, {"007", "7"},     {"1,5", "1.5"}, {"1.25", "1.2"},
        {"5.", "5"},  {".5", "0.5"},  {"1.2.3", "1.2"}, {".", "0"},     {"1.25.3", "1.2"},
        {"1,,", "1"}, {",,", "0"},    {"1,5,2", "1.5"}, {"12,", "12"},  {"0.0", "0.0"},
    };
    for (const auto &[typed, committed] : cases)
        EXPECT_EQ(StockRules::committed(typed), committed) << typed.toStdString();
}

TEST(StockRules, SumsTheFooterInSquareMetresOrMetres)
{
    struct Case
    {
        StockRules::Sizes row;
        bool profiles, millimetres;
        QString metric;
    };
    // 244 x 122 cm x 3 is 89304 cm², hence 8.93 m². Profiles have height 0 and count by length:
    // 600 cm x 5 is 30 m.
    const QList<Case> cases{
        {{244, 122, 3}, false, false, "8.93"}, {{2000, 1000, 3}, false, true, "6"},    {{600, 0, 5}, true, false, "30"},
        {{6000, 0, 5}, true, true, "30"},      {{100, 100, 0.5}, false, false, "0.5"},
    };
    for (const Case &c : cases) {
        const StockRules::Totals sums = StockRules::totals({c.row}, c.profiles, c.millimetres);
        EXPECT_EQ(StockRules::metricText(sums.metric), c.metric);
        EXPECT_EQ(sums.rows, 1);
    }
    EXPECT_EQ(StockRules::metricText(0.005), "0.01");
}

namespace {

Arranged sheet(qint64 id, const QString &width, const QString &height, const QString &count,
               const QString &priority = "1", const QString &label = {}, const QString &trimTop = "0")
{
    Arranged row;
    row.id = id;
    row.width = width;
    row.height = height;
    row.count = count;
    row.priority = priority;
    row.trimTop = trimTop;
    row.trimBottom = row.trimLeft = row.trimRight = "0";
    row.label = label;
    row.productId = 1;
    return row;
}

} // namespace

TEST(StockRules, ArrangeDropsEmptyRowsMergesEqualOnesAndPutsTheLargestFirst)
{
    const StockRules::ArrangePlan plan = StockRules::arrange({
        sheet(1, "100", "50", "2"),
        sheet(2, "244", "122", "3", "2"),
        sheet(3, "244.0", "122", "4", "1"),
        sheet(4, "200", "100", "0"),
        sheet(5, "244", "122", "1", "1", "A"),
        sheet(6, "244", "122", "1", "1", {}, "5"),
        sheet(7, "0", "122", "1"),
    });
    // Merged, dropped and untouched rows are all deleted, since the kept ones are stored anew.
    EXPECT_EQ(plan.deleted, QList<qint64>({1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(plan.kept.size(), 4);
    // Rows 2 and 3 merge under id 2 with 3 + 4 = 7 pieces and row 3's priority. Rows 5 and 6 share
    // the size but differ in label or trim. Row 1 is smallest, so last.
    EXPECT_EQ(plan.kept[0].id, 2);
    EXPECT_EQ(plan.kept[0].count, "7");
    EXPECT_EQ(plan.kept[0].priority, "1");
    EXPECT_EQ(plan.kept[1].label, "A");
    EXPECT_EQ(plan.kept[2].trimTop, "5");
    EXPECT_EQ(plan.kept[3].id, 1);
}

TEST(StockRules, ProfilesMergeWhateverTheirTrimsAndKeepTheFirstRowsPriority)
{
    Arranged first = sheet(1, "600", "0", "2", "3");
    first.type = 2;
    first.trimLeft = "4";
    Arranged second = sheet(2, "600", "0", "5", "1");
    second.type = 2;
    second.trimLeft = "9";
    const StockRules::ArrangePlan plan = StockRules::arrange({first, second});
    ASSERT_EQ(plan.kept.size(), 1);
    EXPECT_EQ(plan.kept[0].count, "7");
    EXPECT_EQ(plan.kept[0].priority, "3");
    EXPECT_EQ(plan.kept[0].trimLeft, "4");
    // A profile's key has no height or trims, so trims of 4 and 9 still merge. The 1 is the
    // product id; priority and count are in neither key.
    EXPECT_EQ(first.mergeKey(), "branch_600_1_\"\"");
    EXPECT_EQ(sheet(1, "250.0", "125", "1", "1", "x\"y").mergeKey(), "250_125_1_0_0_0_0_\"x\\\"y\"");
}

// The footer and the report round what the sizes give, as decimals: a 145 x 10 cm sheet is 0.145 m², shown as 0.15.
TEST(StockRules, HalvesRoundUp)
{
    // 0.0125 m and 0.1005 m lie below a half and round down, while 0.255 m is a half and goes up.
    // Such halves have no exact binary form, so the raw double alone could tip either way.
    const std::tuple<StockRules::Sizes, bool, bool, QString> cases[] = {
        {{145, 10, 1}, false, false, "0.15"}, {{1450, 100, 1}, false, true, "0.15"},
        {{0.5, 0, 2.5}, true, false, "0.01"}, {{100.5, 0, 1}, true, true, "0.1"},
        {{255, 0, 1}, true, true, "0.26"},
    };
    for (const auto &[row, profiles, millimetres, metric] : cases) {
        const double sum = StockRules::totals({row}, profiles, millimetres).metric;
        EXPECT_EQ(StockRules::metricText(sum), metric) << sum;
        EXPECT_EQ(ReportFigures::formatMetric(sum, false), metric) << sum;
    }
    EXPECT_EQ(ReportFigures::formatPercent(14.5, "%", false), "15%");
    EXPECT_EQ(ReportFigures::formatMoney(0.5, false), "1");
}
