#include "localization/Convert_Numbers.h"
#include "localization/PersianCalenderNuv.h"
#include "localization/PersianNumberWords.h"
#include "support/Testing.h"

TEST(Digits, OnlyDigitsChange)
{
    EXPECT_EQ(Convert_Numbers::Convert_Persian2English("۰۹٫٠٩ a/:"), "09٫09 a/:");
    EXPECT_EQ(Convert_Numbers::Convert_English2Persian("09.٥,/:"), "۰۹.٥,/:");
    EXPECT_EQ(Convert_Numbers::Convert_Persian2English(""), "");
    EXPECT_EQ(Convert_Numbers::Convert_English2Persian(""), "");
}

TEST(NumberWords, WritesWholeNumbers)
{
    const std::pair<double, QString> cases[] = {
        {0, "صفر"},
        {-0.0, "صفر"},
        {7, "هفت"},
        {10, "ده"},
        {21, "بیست و یک"},
        {100, "صد"},
        {101, "صد و یک"},
        {120, "صد و بیست"},
        {999, "نهصد و نود و نه"},
        {1000, "هزار"},
        {1001, "هزار و یک"},
        {2000, "دو هزار"},
        {-5, "منفی پنج"},
        {-1000, "منفی هزار"},
        {11000, "یازده هزار"},
        {101000, "صد و یک هزار"},
        {1000000, "یک میلیون"},
        {1001000, "یک میلیون و هزار"},
        {1000001, "یک میلیون و یک"},
        {9e15, "نه کوادریلیون"},
        {9007199254740991,
         "نه کوادریلیون و هفت تریلیون و صد و نود و نه میلیارد و دویست و پنجاه و چهار میلیون و "
         "هفتصد و چهل هزار و نهصد و نود و یک"},
        {9007199254740992, "9007199254740992"},
        {2.5, "2.5"},
        {qQNaN(), "NaN"},
        {-qInf(), "-Infinity"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(PersianNumberWords::format(value), expected) << value;
}

// Nowruz is the day of the March equinox when that comes before noon in Tehran, else the day after; no fixed
// four-year rule follows it for long.
TEST(JalaliDate, IsTheCivilDate)
{
    const std::pair<QDate, QString> cases[] = {
        {{1992, 3, 20}, "1370/12/30"}, {{1996, 3, 20}, "1375/01/01"},  {{2023, 1, 1}, "1401/10/11"},
        {{2023, 3, 20}, "1401/12/29"}, {{2023, 3, 21}, "1402/01/01"},  {{2024, 2, 29}, "1402/12/10"},
        {{2024, 3, 19}, "1402/12/29"}, {{2024, 3, 20}, "1403/01/01"},  {{2024, 9, 21}, "1403/06/31"},
        {{2024, 9, 22}, "1403/07/01"}, {{2024, 12, 21}, "1403/10/01"}, {{2024, 12, 31}, "1403/10/11"},
        {{2025, 1, 1}, "1403/10/12"},  {{2025, 3, 20}, "1403/12/30"},  {{2025, 3, 21}, "1404/01/01"},
        {{2026, 3, 20}, "1404/12/29"}, {{2026, 3, 21}, "1405/01/01"},  {{2027, 3, 20}, "1405/12/29"},
        {{2027, 3, 21}, "1406/01/01"}, {{2028, 3, 19}, "1406/12/29"},  {{2028, 3, 20}, "1407/01/01"},
        {{2029, 3, 19}, "1407/12/29"}, {{2029, 3, 20}, "1408/01/01"},  {{2030, 3, 20}, "1408/12/30"},
        {{2030, 3, 21}, "1409/01/01"}, {{2031, 3, 20}, "1409/12/29"},  {{2031, 3, 21}, "1410/01/01"},
    };
    for (const auto &[day, expected] : cases) {
        EXPECT_EQ(PersianCalenderNuv::PersianCalenderNuv1(day.startOfDay()), expected) << day.toString();
        EXPECT_EQ(PersianCalenderNuv::PersianCalenderNuv1(day.endOfDay()), expected) << day.toString();
    }
}
