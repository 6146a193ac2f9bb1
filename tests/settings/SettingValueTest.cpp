#include "settings/SettingValue.h"

#include "support/Testing.h"

#include <cmath>

namespace {

struct Assigned
{
    double minimum, maximum, step, given, held;
};

} // namespace

TEST(SettingValue, SnapsToTheStepFromTheMinimumAndClamps)
{
    for (const Assigned &c : std::initializer_list<Assigned>{
             {0, 10, 0.1, 2.34, 2.3},
             {0, 10, 0.1, 2.35, 2.4},
             {0, 10, 0.1, 12, 10},
             {0, 10, 1, 12.5, 10},
             {0, 999, 1, 12.5, 13},
             {0, 999, 1, 12.49, 12},
             {0, 10000, 0.1, 5000, 999},
             {0, 10, 0.1, -3, 0},
             {1, 10, 2, 4, 5},
         }) {
        SettingValue value(0, c.minimum, c.maximum, c.step);
        value.assign(c.given);
        EXPECT_EQ(value.value(), c.held) << c.given << " in steps of " << c.step;
    }
}

TEST(SettingValue, StepsStopAtTheBoundsAndReportOnlyChanges)
{
    SettingValue value(0, 0, 10, 0.1);
    int edits = 0;
    QObject::connect(&value, &SettingValue::edited, [&] { ++edits; });
    EXPECT_FALSE(value.adjust(-1));
    EXPECT_EQ(edits, 0);
    for (int i = 0; i < 3; ++i)
        value.adjust(1);
    EXPECT_EQ(value.value(), 0.3) << "three tenths add up without drift";
    value.assign(9.94);
    value.adjust(1);
    EXPECT_EQ(value.value(), 10);
    EXPECT_FALSE(value.adjust(1));
    EXPECT_EQ(edits, 4);
}

TEST(SettingValue, TypedTextIsSavedOnlyWhenItIsANumberThatMovesTheValue)
{
    SettingValue blade(0, 0, 10, 0.1);
    int edits = 0;
    QObject::connect(&blade, &SettingValue::edited, [&] { ++edits; });
    EXPECT_TRUE(blade.enter("2"));
    EXPECT_TRUE(blade.enter("25"));
    EXPECT_EQ(blade.value(), 10) << "clamped as typed";
    EXPECT_FALSE(blade.enter(""));
    EXPECT_FALSE(blade.enter("."));
    EXPECT_FALSE(blade.enter("10.0"));
    EXPECT_EQ(edits, 2);

    SettingValue length(0, 0, 10000, 0.1);
    length.useMillimetres(true);
    length.enter("۱۲٫۵");
    EXPECT_EQ(length.value(), 13) << "whole millimetres, halves up";
}

TEST(SettingValue, ParsesTheThreeDigitSetsAndTheirSeparators)
{
    const std::pair<const char *, double> cases[] = {
        {"12", 12}, {" 12.5 ", 12.5}, {"1,5", 1.5}, {"۱۲٫۵", 12.5}, {"٣،٥", 3.5}, {"12.", 12}, {".5", 0.5}, {"007", 7},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(SettingValue::parse(QString::fromUtf8(text)), number) << text;
    for (const char *text : {"", ".", "1.2.3", "-1", "1e3", "12a", "Infinity"})
        EXPECT_TRUE(std::isnan(SettingValue::parse(QString::fromUtf8(text)))) << text;
}

TEST(SettingValue, ShowsOneDecimalOrWholeMillimetresInTheLayoutsDigits)
{
    EXPECT_EQ(SettingValue::display(12.5, false, true), "۱۲٫۵");
    EXPECT_EQ(SettingValue::display(0, false, true), "۰٫۰");
    EXPECT_EQ(SettingValue::display(13, true, true), "۱۳");
    EXPECT_EQ(SettingValue::display(999, false, false), "999.0");

    SettingValue area(0.3, 0, 1, 0.1, true);
    area.useMillimetres(true);
    EXPECT_EQ(area.step(), 0.1) << "the area keeps its step and decimal";
    EXPECT_EQ(area.value(), 0.3);
}

TEST(SettingValue, ALongValueIsDrawnSmallerButNeverBelowNinePoints)
{
    EXPECT_EQ(SettingValue::fontSize(60, 30), 15);
    EXPECT_NEAR(SettingValue::fontSize(46, 50), 12, 1e-9);
    EXPECT_EQ(SettingValue::fontSize(20, 200), 9);
}

// Typed, stepped or snapped to whole millimetres, a value on a half goes up as it was written.
TEST(SettingValue, HalvesRoundUp)
{
    const std::tuple<double, bool, QString, double> cases[] = {
        {0, false, "0.15", 0.2}, {0, false, "0.35", 0.4}, {0, false, "2.55", 2.6},
        {0, false, "9.95", 10},  {0, true, "12.5", 13},
    };
    for (const auto &[start, millimetres, typed, held] : cases) {
        SettingValue value(start, 0, 999, 0.1);
        value.useMillimetres(millimetres);
        value.enter(typed);
        EXPECT_EQ(value.value(), held) << typed.toStdString();
    }
}
