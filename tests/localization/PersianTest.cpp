#include "localization/Convert_Numbers.h"
#include "localization/PersianCalenderNuv.h"
#include "localization/PersianNumberWords.h"
#include "support/Testing.h"

TEST(Digits, OnlyDigitsChange)
{
    EXPECT_EQ(Convert_Numbers::Convert_Persian2English("۰۹٫٠٩ a/:"), "09٫09 a/:");
    EXPECT_EQ(Convert_Numbers::Convert_English2Persian("09.٥,/:"), "۰۹.٥,/:");
}

TEST(NumberWords, WritesWholeNumbers)
{
    const std::pair<double, QString> cases[] = {
        {0, "صفر"},
        {10, "ده"},
        {21, "بیست و یک"},
        {120, "صد و بیست"},
        {-1000, "منفی هزار"},
        {11000, "یازده هزار"},
        {101000, "صد و یک هزار"},
        {1001000, "یک میلیون و هزار"},
        {1000001, "یک میلیون و یک"},
        {9e15, "نه کوادریلیون"},
        {9007199254740992, "9007199254740992"},
        {2.5, "2.5"},
        {qQNaN(), "NaN"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(PersianNumberWords::format(value), expected);
}

TEST(JalaliDate, IsTheCivilDate)
{
    const std::pair<QDate, QString> cases[] = {
        {{1992, 3, 20}, "1370/12/30"}, {{1996, 3, 20}, "1375/01/01"}, {{2023, 3, 20}, "1401/12/29"},
        {{2024, 2, 29}, "1402/12/10"}, {{2024, 3, 20}, "1403/01/01"}, {{2024, 9, 21}, "1403/06/31"},
        {{2025, 1, 1}, "1403/10/12"},  {{2025, 3, 20}, "1403/12/30"}, {{2025, 3, 21}, "1404/01/01"},
        {{2026, 3, 20}, "1404/12/29"}, {{2029, 3, 20}, "1408/01/01"},
    };
    for (const auto &[day, expected] : cases)
        EXPECT_EQ(PersianCalenderNuv::PersianCalenderNuv1(day.endOfDay()), expected);
}
