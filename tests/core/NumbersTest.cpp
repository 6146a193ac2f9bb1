/*
 * Pins down how Numbers reads loosely typed JSON values, writes doubles as text and rounds them.
 * Each test walks a table of inputs with their exact results, and a matcher that takes NaN as
 * equal to NaN serves the reading.
 */
#include "core/Numbers.h"

#include "support/Testing.h"

#include <QJsonArray>

using testing::NanSensitiveDoubleEq;

TEST(Numbers, ReadsLooselyTypedValues)
{
    // Blank text and null count as 0, but undefined, arrays and text that is not wholly a number
    // give NaN. "-Infinity" is read while "inf" is not.
    const std::pair<QJsonValue, double> cases[] = {
        {12.5, 12.5},
        {" 12.5\n", 12.5},
        {"", 0},
        {"  ", 0},
        {".5", 0.5},
        {"5.", 5},
        {"+1e3", 1000},
        {"0xFf", 255},
        {"-Infinity", -qInf()},
        {"1e999", qInf()},
        {true, 1},
        {QJsonValue::Null, 0},
        {"1,5", qQNaN()},
        {"1..", qQNaN()},
        {"inf", qQNaN()},
        {"۱۲", qQNaN()},
        {QJsonValue::Undefined, qQNaN()},
        {QJsonArray{1, 2}, qQNaN()},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_THAT(Numbers::fromJson(value), NanSensitiveDoubleEq(expected)) << value.toString();
}

TEST(Numbers, WritesTheShortestText)
{
    // Plain digits reach from 1e-6 to 1e20; 1.5e-7 and 1e21 take an exponent. Negative zero loses
    // its sign.
    const std::pair<double, QString> cases[] = {
        {100000, "100000"}, {60.55, "60.55"},   {-0.0, "0"},
        {1e-6, "0.000001"}, {1.5e-7, "1.5e-7"}, {1e20, "100000000000000000000"},
        {1e21, "1e+21"},    {qQNaN(), "NaN"},   {-qInf(), "-Infinity"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(Numbers::toText(value), expected);
    // This integer is 2^53 + 1, which no double holds, so a detour through double would change the
    // last digit.
    EXPECT_EQ(Numbers::jsonToText(qint64(9007199254740993)), "9007199254740993");
}

TEST(Numbers, RoundsTrimsAndGroups)
{
    const std::pair<double, QString> cases[] = {
        {1234567.5, "1,234,567.5"}, {-123456, "-123,456"}, {100, "100"}, {0.125, "0.13"}, {-0.001, "0"},
        {999.999, "1,000"},
    };
    // Trimming comes first: 999.999 becomes 1000 and only then gets its comma.
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(Numbers::grouped(Numbers::toTrimmed(value, 2)), expected);
}

// A value is rounded as it is written in decimals, where its binary double may lie just below the half.
TEST(Numbers, HalvesRoundUp)
{
    struct Case
    {
        double value;
        int decimals;
        double rounded;
        QString fixed;
    };
    // Halves move away from zero, so -2.55 gives -2.6. Adding 1e-17 to 0.145 is below half a step
    // of the double and changes nothing. The fixed text keeps its zeros, as in "1000.0".
    const Case cases[] = {
        {0.15, 1, 0.2, "0.2"},
        {0.35, 1, 0.4, "0.4"},
        {2.55, 1, 2.6, "2.6"},
        {1450.0 / 10000, 2, 0.15, "0.15"},
        {1.005, 2, 1.01, "1.01"},
        {2.675, 2, 2.68, "2.68"},
        {12.5, 0, 13, "13"},
        {999.95, 1, 1000, "1000.0"},
        {0.145 + 1e-17, 2, 0.15, "0.15"},
        {-2.55, 1, -2.6, "-2.6"},
        {0.0049, 2, 0, "0.00"},
        {0.005, 2, 0.01, "0.01"},
        {1e-9, 0, 0, "0"},
        {2.34, 1, 2.3, "2.3"},
        {1e20, 2, 1e20, "100000000000000000000.00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Numbers::rounded(c.value, c.decimals), c.rounded) << c.value << " to " << c.decimals;
        EXPECT_EQ(Numbers::toFixed(c.value, c.decimals), c.fixed) << c.value << " to " << c.decimals;
    }
}
