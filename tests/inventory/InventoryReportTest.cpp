/*
 * Checks the figures of the stock report: first the free functions of ReportFigures on plain
 * values, then InventoryReport over rows put into Store. The rows are in place before a report is
 * made. Items hold the materials of the current mode, slices and cards present them for the chart
 * and the list, and overall() takes in both modes.
 */
#include "inventory/InventoryReport.h"

#include "Stock.h"
#include "localization/I18n.h"

using ReportFigures::formatMetric;
using ReportFigures::formatMoney;
using ReportFigures::parsePrice;

TEST(ReportFigures, ReadsPricesAndWritesNumbersAsTheReportShowsThem)
{
    // The group marks, comma and U+066C, are dropped. What is then no plain number, Persian digits
    // included, counts as 0.
    EXPECT_EQ(parsePrice("1,250,000"), 1250000);
    EXPECT_EQ(parsePrice(u"1\u066C250"_qs), 1250);
    EXPECT_EQ(parsePrice(u"\u06F1\u06F2"_qs), 0);
    EXPECT_EQ(parsePrice("abc"), 0);
    // Money is rounded to whole units, so 1249999.5 gives 1,250,000.
    EXPECT_EQ(formatMoney(1249999.5, false), "1,250,000");
    EXPECT_EQ(formatMoney(1250000, true), u"\u06F1\u066C\u06F2\u06F5\u06F0\u066C\u06F0\u06F0\u06F0"_qs);
    // At most two decimals, without closing zeros: 3.749 gives 3.75 and 30.001 gives 30. With
    // Persian digits the point stays a point.
    EXPECT_EQ(formatMetric(12.5, false), "12.5");
    EXPECT_EQ(formatMetric(3.749, false), "3.75");
    EXPECT_EQ(formatMetric(30.001, false), "30");
    EXPECT_EQ(formatMetric(3.75, true), u"\u06F3.\u06F7\u06F5"_qs);
    EXPECT_EQ(ReportFigures::formatPercent(33.5, "%", false), "34%");
    // Each channel moves towards white: 2B to E5, 6D to ED and EB to FC.
    EXPECT_EQ(ReportFigures::lighten(0x2B6DEB), 0xE5EDFCu);
}

TEST(ReportFigures, SearchTreatsPersianAndArabicYehAndKafAsOne)
{
    // Case and outer spaces make no difference either.
    EXPECT_EQ(ReportFigures::folded(u"  MDF \u06A9\u06CC "_qs), ReportFigures::folded(u"mdf \u0643\u064A"_qs));
}

TEST(ReportFigures, TheDonutFigureShrinksOnlyWhileItIsTooWide)
{
    // Figure, gap and unit grow with their sizes: so many points a character, as a face would.
    const auto widthOf = [](int characters) {
        // Four characters at 22 with the unit at 12 take 52.8 + 4 + 14.4 = 71.2, just the room of
        // the second case. Five at 18 and 10 take 54 + 4 + 12 = 70, within 70.8, while 19 would
        // need 73 with the same unit. Twenty take 158.8 even at 12 and 9, so the least sizes win
        // over the fit.
        return [characters](const ReportFigures::CentreSizes &at) {
            return characters * 0.6 * at.value + 4 + 2 * 0.6 * at.unit;
        };
    };
    struct Case
    {
        int characters;
        double room;
        ReportFigures::CentreSizes sizes;
    } const cases[] = {
        {4, 100, {22, 12}}, // fits at once: neither shrinks
        {4, 71.2, {22, 12}}, // as wide as the room still fits
        {4, 71, {21, 11}}, // a little too wide: one point less
        {5, 70.8, {18, 10}}, // shrinks to the first size that fits, the unit after it
        {20, 40, {12, 9}}, // never below 12, nor the unit below 9
    };
    for (const Case &c : cases) {
        const ReportFigures::CentreSizes sizes = ReportFigures::centreSizes(widthOf(c.characters), c.room);
        EXPECT_EQ(sizes.value, c.sizes.value) << c.characters << " in " << c.room;
        EXPECT_EQ(sizes.unit, c.sizes.unit) << c.characters << " in " << c.room;
    }
}

using InventoryReportTest = StockTest;

TEST_F(InventoryReportTest, ValuesTheStockByMaterial)
{
    stock(1, 250, 125, 4); // 12.5 m² at 480,000
    stock(1, 250, 125, 4); // the same size again
    stock(2, 100, 100, 2); // 2 m² at 330,000
    stock(3, 100, 100, 0); // no count: left out
    stock(99, 100, 100, 5); // no such product
    stock(11, 600, 0, 5, 2); // 30 m of profile at 180,000
    InventoryReport report;
    ASSERT_EQ(report.itemCount(), 2);
    // Sides are in centimetres: 2.5 × 1.25 × 4 is 12.5 m², and the two equal rows make 25 m² under
    // a single size.
    EXPECT_DOUBLE_EQ(report.items()[0].metric, 25);
    EXPECT_DOUBLE_EQ(report.items()[0].value, 12000000);
    EXPECT_EQ(report.items()[0].sizes.size(), 1);
    EXPECT_NEAR(report.items()[0].share, 25.0 * 100 / 27, 1e-9);
    EXPECT_EQ(report.items()[1].color, 0x078CC5u);
    // The profile is no item of this mode, yet its 5,400,000 is part of the overall value.
    EXPECT_DOUBLE_EQ(report.overall(), 12000000 + 660000 + 30 * 180000.0);

    const QVariantList slices = report.slices();
    ASSERT_EQ(slices.size(), 2);
    EXPECT_DOUBLE_EQ(slices[0].toMap()["start"].toDouble(), 0);
    // The first material has 25 of the 27 m², so the second slice starts at about 333.3 degrees.
    EXPECT_NEAR(slices[1].toMap()["start"].toDouble(), 360 * 25 / 27.0, 1e-9);

    report.setSortMode("minCount");
    // Two pieces come before eight.
    EXPECT_EQ(report.cards()[0].toMap()["name"], "ام دی اف هشت میل");
    report.setSearch(u"  \u0647\u0634\u062A "_qs);
    EXPECT_EQ(report.cards().size(), 1);
    report.setSearch("glass");
    EXPECT_TRUE(report.cards().isEmpty());
    // The search narrows the cards alone; the items stay as they were.
    EXPECT_EQ(report.itemCount(), 2);

    // A change of mode puts the sorting and the search back to their starting values.
    report.setMode(2);
    EXPECT_EQ(report.sortMode(), "share");
    EXPECT_EQ(report.search(), "");
    ASSERT_EQ(report.itemCount(), 1);
    EXPECT_DOUBLE_EQ(report.items()[0].metric, 30);
}

TEST_F(InventoryReportTest, NineMaterialsMakeEightSlicesAndTheRest)
{
    // Counts run from 10 down to 1. With product 11 turned into a sheet below, that makes eleven
    // items for nine slices.
    for (int product = 1; product <= 10; ++product)
        stock(product, 100, 100, 11 - product);
    file.exec("UPDATE Products SET type = 1 WHERE id = 11");
    stock(11, 100, 100, 1);
    InventoryReport report;
    ASSERT_EQ(report.itemCount(), 11);
    const QVariantList slices = report.slices();
    ASSERT_EQ(slices.size(), 9);
    EXPECT_EQ(slices.last().toMap()["name"], I18n::t("warehouseReport.other"));
    EXPECT_EQ(slices.last().toMap()["color"], "#8492a6");
    EXPECT_EQ(report.items()[8].color, 0x4C8D18u);
    // The ninth item still has a colour of its own; the tenth has the grey of the slice for the
    // rest.
    EXPECT_EQ(report.items()[9].color, 0x8492A6u);
}

TEST_F(InventoryReportTest, WithoutStockEverythingIsZero)
{
    file.exec("DELETE FROM Settings");
    InventoryReport report;
    EXPECT_EQ(report.itemCount(), 0);
    EXPECT_TRUE(report.slices().isEmpty());
    EXPECT_TRUE(report.cards().isEmpty());
    EXPECT_EQ(formatMoney(report.overall(), false), "0");
}
