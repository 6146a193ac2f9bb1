/*
 * Checks, by tables of input and expected output, how typed text becomes a stored decimal and how
 * unfinished text reads as a number.
 */
#include "editor/PieceText.h"

#include "support/Testing.h"

#include <QList>

using namespace Qt::StringLiterals;

TEST(PieceText, CleansTypedDecimals)
{
    // A comma counts as the decimal point, and a second decimal is dropped: "1,25" is stored as
    // "1.2", "60.55" as "60.5".
    const QList<std::pair<QString, QString>> cases{
        {u".5"_s, u"0.5"_s},    {u"1,25"_s, u"1.2"_s},   {u"1.25.3"_s, u"1.2"_s}, {u"5."_s, u"5"_s},
        {u"007"_s, u"7"_s},     {u""_s, u"0"_s},         {u" 1 2 "_s, u"12"_s},   {u"1,,"_s, u"0"_s},
        {u"1,2,3"_s, u"1.2"_s}, {u"60.55"_s, u"60.5"_s}, {u"x"_s, u"0"_s},        {u"0"_s, u"0"_s},
    };
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(PieceText::cleanDecimal(typed), stored) << typed;
}

TEST(PieceText, ReadsTextBeingTyped)
{
    // Text still being typed must already give a value, so "12." reads as 12.
    const QList<std::pair<QString, double>> cases{{u"12."_s, 12},   {u"1,5"_s, 1.5}, {u""_s, 0},
                                                  {u"1.2."_s, 1.2}, {u"1,,"_s, 0},   {u"250"_s, 250}};
    for (const auto &[typed, value] : cases)
        EXPECT_DOUBLE_EQ(PieceText::liveNumber(typed), value) << typed;
}
