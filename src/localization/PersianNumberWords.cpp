/*
 * Spells a whole number by cutting it into groups of three digits from the right, wording each
 * group with its scale and joining them with "و". Fractions, infinities, NaN and numbers beyond
 * the exact range leave early as digits. That limit also bounds the scale table: the largest
 * number accepted has 16 digits, so six groups at most.
 */
#include "localization/PersianNumberWords.h"

#include "core/Numbers.h"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView ONES[] = {u"", u"یک", u"دو", u"سه", u"چهار", u"پنج", u"شش", u"هفت", u"هشت", u"نه"};
constexpr QStringView TEENS[]
    = {u"ده", u"یازده", u"دوازده", u"سیزده", u"چهارده", u"پانزده", u"شانزده", u"هفده", u"هجده", u"نوزده"};
constexpr QStringView TENS[] = {u"", u"", u"بیست", u"سی", u"چهل", u"پنجاه", u"شصت", u"هفتاد", u"هشتاد", u"نود"};
constexpr QStringView HUNDREDS[]
    = {u"", u"صد", u"دویست", u"سیصد", u"چهارصد", u"پانصد", u"ششصد", u"هفتصد", u"هشتصد", u"نهصد"};
constexpr QStringView SCALES[] = {u"", u"هزار", u"میلیون", u"میلیارد", u"تریلیون", u"کوادریلیون"};
constexpr QStringView Joiner = u" و ";
constexpr double LargestExact = 9007199254740991;

// Takes 0 to 999; a larger value would read past the hundreds table. Ten to nineteen are single
// words, so for 115 the tens word is empty and the ones digit 5 picks from the teens.
QString threeDigits(int value)
{
    const int tens = value / 10 % 10;
    const int ones = value % 10;
    QStringList words;
    for (const QStringView word : {HUNDREDS[value / 100], TENS[tens], tens == 1 ? TEENS[ones] : ONES[ones]}) {
        if (!word.isEmpty())
            words << word.toString();
    }
    return words.join(Joiner);
}

QString groupWords(int value, int scale)
{
    if (scale == 0)
        return threeDigits(value);
    // One says "a million", but just "thousand".
    if (scale == 1 && value == 1)
        return SCALES[scale].toString();
    return threeDigits(value) + u' ' + SCALES[scale].toString();
}

} // namespace

QString PersianNumberWords::format(double value)
{
    if (value != std::trunc(value) || std::abs(value) > LargestExact)
        return Numbers::toText(value);
    // Zero needs its own word, since the loop below would produce no group for it.
    if (value == 0)
        return u"صفر"_s;

    QStringList groups;
    auto rest = qint64(std::abs(value));
    for (int scale = 0; rest > 0; rest /= 1000, ++scale) {
        // A group of zero is skipped with its scale: 1000005 gives only the words for one million
        // and five. Prepending puts the highest group first, as the loop starts from the lowest.
        if (const int group = int(rest % 1000))
            groups.prepend(groupWords(group, scale));
    }
    return (value < 0 ? u"منفی "_s : QString()) + groups.join(Joiner);
}
