/*
 * Feeds fixed inputs to the calculations behind the text fields, sheets and grid, and compares the
 * results with literal expected values. No window or QML scene is loaded, and the tests share no
 * state, so they can run in any order. Longer lists of inputs are tables walked by a loop, which
 * streams the inputs into the failure message so that a broken row can be found.
 */
#include "ui/grid/GridAppearance.h"
#include "ui/inputs/GridNumericKeyboard.h"
#include "ui/inputs/TextRules.h"
#include "ui/sheets/SheetMotion.h"

#include "support/Testing.h"

TEST(TextRules, TypingFiltersAndLimitsOnlyWhatTheUserAdds)
{
    struct Case
    {
        QString before, after;
        int cursor;
        TextRules::Accept accept;
        int limit;
        QString text;
        int caret;
    };
    // Traced for the paste row: "12" becomes "1abc3452" with the caret at 7, so "abc345" is new
    // between "1" and "2". The filter leaves "345", which with the two characters already there
    // fills the limit of 5, and the caret lands after it at 1 + 3 = 4. A limit of 0, as in the
    // last row, cuts nothing.
    const Case cases[] = {
        {"12", "12a", 3, TextRules::Decimal, 5, "12", 2},
        {"12", "1٫2", 2, TextRules::Decimal, 5, "1٫2", 2},
        {"1234", "12345", 5, TextRules::Decimal, 5, "12345", 5},
        {"12345", "123456", 6, TextRules::Decimal, 5, "12345", 5},
        {"123", "1.2", 2, TextRules::Digits, 4, "12", 2},
        {"", "9x8٧6", 5, TextRules::Digits, 4, "98٧6", 4},
        // A pasted text is cut to what still fits, in its place.
        {"12", "1abc3452", 7, TextRules::Decimal, 5, "13452", 4},
        // A stored value longer than the limit is never cut; the user may delete from it.
        {"1234567", "123457", 5, TextRules::Decimal, 5, "123457", 5},
        {"1234567", "12345678", 8, TextRules::Decimal, 5, "1234567", 7},
        // A character typed beside its twin keeps the caret after it.
        {"12", "122", 2, TextRules::Decimal, 5, "122", 2},
        {"ab", "abcdefghi", 9, TextRules::Label, 8, "abcdefgh", 8},
        {"", "نام-1 A", 7, TextRules::Label, 8, "نام1 A", 6},
        {"x", "x!@", 3, TextRules::Any, 0, "x!@", 3},
    };
    for (const Case &c : cases) {
        const QVariantMap result = TextRules::edit(c.before, c.after, c.cursor, c.accept, c.limit);
        EXPECT_EQ(result["text"].toString(), c.text) << c.before << " -> " << c.after;
        EXPECT_EQ(result["cursor"].toInt(), c.caret) << c.before << " -> " << c.after;
    }
}

TEST(TextRules, ReadsAndShowsNumbers)
{
    // Digits and the Persian decimal mark turn into their Latin forms, but a comma stays a comma.
    // What it means is settled later: decimal() reads it as a decimal mark, plainNumber() drops it
    // as grouping.
    EXPECT_EQ(TextRules::normalized("۱۲٫۵"), "12.5");
    EXPECT_EQ(TextRules::normalized("١٢,5"), "12,5");
    EXPECT_EQ(TextRules::displayed("12.5", true), "۱۲.۵");
    EXPECT_EQ(TextRules::displayed("12.5", false), "12.5");

    // One decimal is kept by cutting, not rounding: "۱۲٫۷۵" gives 12.7. A second decimal mark ends
    // the number, so "1.25.3" reads as 1.25 and "1.,5" has no fraction left.
    const std::pair<const char *, const char *> decimals[] = {
        {"", "0"},      {"12.34", "12.3"}, {".5", "0.5"},   {"12.", "12"},     {"007", "7"},
        {"1,5", "1.5"}, {"1.25.3", "1.2"}, {" 4 5 ", "45"}, {"۱۲٫۷۵", "12.7"}, {"1.,5", "1"},
    };
    for (const auto &[typed, stored] : decimals)
        EXPECT_EQ(TextRules::decimal(QString::fromUtf8(typed)), stored) << typed;

    EXPECT_EQ(TextRules::price("180000"), "180,000");
    // Text that is already grouped must come out unchanged, so formatting a price twice does no
    // harm.
    EXPECT_EQ(TextRules::price("180,000"), "180,000");
    EXPECT_EQ(TextRules::price("۱۸۰۰۰۰"), "180,000");
    EXPECT_EQ(TextRules::price(""), "0");
    EXPECT_EQ(TextRules::price("abc"), "0");
    EXPECT_EQ(TextRules::plainNumber("۱,۲۰۰"), "1200");
    EXPECT_EQ(TextRules::catalogueName("کیی"), "کيي");
    // The two forms of yeh look alike on screen, hence the escapes. Of the five in this name, the
    // one before "a" and the two before "b" change, and the last two stay.
    EXPECT_EQ(TextRules::catalogueName(u"\u06CCa\u06CC\u06CCb\u06CC\u06CC"_qs), u"\u064Aa\u064A\u064Ab\u06CC\u06CC"_qs)
        << "the first three only";
}

TEST(SheetMotion, ClosesOnAFarDragOrAFlingAndLeavesAtTheFingersSpeed)
{
    // By width alone 300 / 480 would be 0.625, so the floor decides here, 0.75 unless the caller
    // passes another. At 900 the upper bound of 1.15 holds instead of 1.875.
    EXPECT_DOUBLE_EQ(SheetMotion::scale(300), 0.75);
    EXPECT_DOUBLE_EQ(SheetMotion::scale(300, 0.85), 0.85);
    EXPECT_DOUBLE_EQ(SheetMotion::scale(480), 1);
    EXPECT_DOUBLE_EQ(SheetMotion::scale(900), 1.15);

    // A 400-point sheet with a floor of 80 needs 80 points; a 600-point one needs 108.
    EXPECT_TRUE(SheetMotion::closes(80, 100, 400, 80));
    // The distance needed is the larger of the floor and 0.18 of the height: 72 gives way to 80
    // for the smaller sheet, while 108 beats 80 for the larger.
    EXPECT_FALSE(SheetMotion::closes(79, 100, 400, 80));
    EXPECT_FALSE(SheetMotion::closes(100, 749, 600, 80));
    EXPECT_TRUE(SheetMotion::closes(108, 0, 600, 80));
    // From a speed of 750 the distance no longer matters; 749 just above, with 100 of the 108
    // points, is not enough.
    EXPECT_TRUE(SheetMotion::closes(10, 750, 600, 80));
    // No elapsed time counts as one millisecond, which avoids a division by zero: 30 points in 1
    // ms are 30000 a second.
    EXPECT_DOUBLE_EQ(SheetMotion::speed(30, 0), 30000);

    // The values fit 0.55 of the remaining way at the given speed, taken as at least 900: 400 *
    // 0.55 / 900 is 244 ms. The last two cases meet the bounds of 120 and 450 ms.
    EXPECT_EQ(SheetMotion::leavingDuration(400, 0), 244);
    EXPECT_EQ(SheetMotion::leavingDuration(400, 1800), 122);
    EXPECT_EQ(SheetMotion::leavingDuration(400, 100000), 120);
    EXPECT_EQ(SheetMotion::leavingDuration(2000, 900), 450);

    // The viewer's sheets leave linearly at the fling's speed, within 0.16 and 0.38 s.
    struct Linear
    {
        double remaining, speed;
        int ms;
    };
    // With no speed, 900 is used, so 270 points take 300 ms. 100 points would take 111 ms and are
    // raised to 160; 500 would take 556 and are cut to 380.
    for (const Linear &c : {Linear{270, 0, 300}, Linear{400, 1600, 250}, Linear{100, 900, 160}, Linear{500, 900, 380},
                            Linear{0, 5000, 160}})
        EXPECT_EQ(SheetMotion::leavingDuration(c.remaining, c.speed, true), c.ms) << c.remaining << " at " << c.speed;
}

TEST(SheetMotion, PutsAKeyboardOnTheStage)
{
    const QRectF viewport(0, 0, 960, 1680);
    // The stage is half the viewport's size, so the rectangle is halved too.
    EXPECT_EQ(SheetMotion::keyboardOnStage({0, 1080, 960, 600}, viewport, 480, 840), QRectF(0, 540, 480, 300));
    // Halved, this keyboard would reach from 800 to 1000; only the 40 points above the stage's
    // lower edge at 840 count.
    EXPECT_EQ(SheetMotion::keyboardOnStage({0, 1600, 960, 400}, viewport, 480, 840), QRectF(0, 800, 480, 40));
    // A keyboard below the viewport, one without height, one at infinity and a viewport without
    // size all give the null rectangle, which stands for no keyboard.
    EXPECT_TRUE(SheetMotion::keyboardOnStage({0, 1700, 960, 400}, viewport, 480, 840).isNull());
    EXPECT_TRUE(SheetMotion::keyboardOnStage({0, 1080, 960, 0}, viewport, 480, 840).isNull());
    EXPECT_TRUE(SheetMotion::keyboardOnStage({0, qInf(), 960, 10}, viewport, 480, 840).isNull());
    EXPECT_TRUE(SheetMotion::keyboardOnStage({0, 1080, 960, 600}, {}, 480, 840).isNull());
}

TEST(GridAppearance, TintsEveryOtherRowFromTheFirst)
{
    EXPECT_EQ(GridAppearance::rowColor(0), QColor(0xF8, 0xFA, 0xFC));
    EXPECT_EQ(GridAppearance::rowColor(1), QColor(Qt::white));
    EXPECT_EQ(GridAppearance::rowColor(2), QColor(0xF8, 0xFA, 0xFC));
    // In C++ -1 % 2 is -1, so a check for a remainder of 1 would miss this row.
    EXPECT_EQ(GridAppearance::rowColor(-1), QColor(Qt::white));
}

TEST(GridSummaryLayout, PlacesTheBlocksFromTheStartEdge)
{
    const QVariantMap rtl = GridSummaryLayout::calculate(400, 110, true);
    const QVariantMap ltr = GridSummaryLayout::calculate(400, 110, false);
    // The two columns mirror each other: a block's two positions and its width add up to 400, as
    // 12 + 278 + 110 do for the button. A divider has no width, so 330 + 70 is already 400.
    const std::tuple<const char *, double, double> expected[] = {
        {"buttonX", 12, 278},  {"scale", 1, 1},           {"rowsX", 334, 8},           {"countX", 242, 74},
        {"metricX", 134, 166}, {"firstDivider", 330, 70}, {"secondDivider", 238, 162},
    };
    for (const auto &[name, right, left] : expected) {
        EXPECT_DOUBLE_EQ(rtl[name].toDouble(), right) << name;
        EXPECT_DOUBLE_EQ(ltr[name].toDouble(), left) << name;
    }
    // The three blocks need 58 + 84 + 100 = 242 points, and 142 go to the button and margins. A
    // width of 300 leaves 158 for them, and at 100, where nothing is left, 1 point is assumed so
    // that the scale stays above zero.
    const QVariantMap narrow = GridSummaryLayout::calculate(300, 110, false);
    EXPECT_DOUBLE_EQ(narrow["scale"].toDouble(), 158.0 / 242);
    EXPECT_DOUBLE_EQ(narrow["countX"].toDouble(), 8 + 58 * 158.0 / 242);
    EXPECT_DOUBLE_EQ(GridSummaryLayout::calculate(100, 110, false)["scale"].toDouble(), 1.0 / 242);
    // A phone's bar of full size whose gaps are too narrow for a text to run into fits its texts all the same.
    for (const auto &[width, squeezed] : {std::pair{360.0, true}, {390.0, true}, {440.0, false}, {1280.0, false}})
        EXPECT_EQ(GridSummaryLayout::calculate(width, width < 430 ? 110 : 118, true)["squeezed"].toBool(), squeezed)
            << width;
}

TEST(GridNumericKeyboard, AsksForTheDecimalPadOnlyOnApplePhones)
{
    // One matching argument is enough, whatever the others say. Case matters for the version: "IOS
    // 17.2" matches and "ios 17" does not, though "ios" does match in the system name.
    const std::tuple<const char *, const char *, const char *, const char *> cases[] = {
        {"", "IOS 17.2", "", "decimalpad"},
        {"Windows 10", "IOS 1", "", "decimalpad"},
        {"iPhone OS", "", "", "decimalpad"},
        {"", "", "Apple IPAD", "decimalpad"},
        {"", "ios 17", "", "number"},
        {"Linux ios", "", "", "decimalpad"},
        {"Windows 10", "WIN 32", "", "number"},
        {"Android 14", "AND 14", "Samsung", "number"},
        {"", "", "", "number"},
    };
    for (const auto &[os, version, maker, type] : cases)
        EXPECT_EQ(GridNumericKeyboard::typeForRuntime(os, version, maker), type) << os << version << maker;
}
