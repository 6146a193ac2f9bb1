/*
 * Moves digits between scripts by their distance from the script's zero, which works because the
 * ten digits of each script are contiguous. Arabic-Indic digits do not survive a round trip: they
 * come back as Persian ones.
 */
#include "localization/Convert_Numbers.h"

namespace {

constexpr char16_t LatinZero = u'0';
constexpr char16_t PersianZero = 0x06F0;
constexpr char16_t ArabicIndicZero = 0x0660;

void moveDigits(QString &text, char16_t fromZero, char16_t toZero)
{
    for (QChar &unit : text) {
        // The subtraction is done in int, so a character below the zero gives a negative digit and
        // stays as it is.
        if (const int digit = unit.unicode() - fromZero; digit >= 0 && digit <= 9)
            unit = QChar(toZero + digit);
    }
}

} // namespace

QString Convert_Numbers::Convert_Persian2English(QString value)
{
    moveDigits(value, PersianZero, LatinZero);
    moveDigits(value, ArabicIndicZero, LatinZero);
    return value;
}

QString Convert_Numbers::Convert_English2Persian(QString value)
{
    moveDigits(value, LatinZero, PersianZero);
    return value;
}
