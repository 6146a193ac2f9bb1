/*
 * Converts between doubles, JSON values and text, and rounds decimals for display. Input that is
 * no number becomes NaN rather than an error, so callers filter it with finiteOr or toInt. The
 * fixed and trimmed texts build on rounded, which works on decimal digits instead of binary
 * fractions.
 */
#include "core/Numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

double Numbers::fromText(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;

    // Qt alone would also take "nan" and "inf".
    static const QRegularExpression form(
        uR"(^(?:[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?|0[xX]([0-9a-fA-F]+)|([+-]?)Infinity)$)"_s);
    const QString subject = text.toString();
    const QRegularExpressionMatch match = form.match(subject);
    if (!match.hasMatch())
        return qQNaN();
    // Group 2 takes part only in the Infinity form, and counts as captured even when the sign is
    // empty.
    if (match.hasCaptured(2))
        return match.capturedView(2) == u"-" ? -qInf() : qInf();
    if (!match.hasCaptured(1))
        return text.toDouble();

    double value = 0;
    // Summed in a double, so a long hex text loses low digits instead of overflowing: 0x1F gives
    // 1, then 1 * 16 + 15 = 31.
    for (const QChar digit : match.capturedView(1))
        value = value * 16 + QStringView(&digit, 1).toInt(nullptr, 16);
    return value;
}

double Numbers::fromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return 0;
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return fromText(value.toString());
    default:
        return qQNaN();
    }
}

double Numbers::finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

int Numbers::toInt(double value)
{
    using Limits = std::numeric_limits<int>;
    // NaN is tested first because clamp would pass it on, and converting it to int is undefined.
    // 3e9 becomes 2147483647, -2.7 becomes -2.
    return std::isnan(value) ? 0 : int(std::clamp<double>(value, Limits::min(), Limits::max()));
}

QString Numbers::toText(double value)
{
    if (std::isnan(value))
        return u"NaN"_s;
    if (std::isinf(value))
        return value < 0 ? u"-Infinity"_s : u"Infinity"_s;
    if (value == 0)
        return u"0"_s;
    if (std::abs(value) >= 1e-6 && std::abs(value) < 1e21)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Qt writes at least two exponent digits, so 1e-07 becomes 1e-7.
    return QString::number(value, 'e', QLocale::FloatingPointShortest).replace(u"e-0"_s, u"e-"_s);
}

QString Numbers::jsonToText(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    if (!value.isDouble())
        return value.toString(u""_s);
    // A long id has more digits than a double keeps.
    const qint64 whole = value.toInteger();
    // toInteger also gives 0 for a fraction, so 0 and 2.5 both go through toText.
    return whole != 0 ? QString::number(whole) : toText(value.toDouble());
}

double Numbers::rounded(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // Fifteen significant digits are all that a double holds of a decimal. Read to them, 2.55 is 2.55 again, not the
    // 2.5499999999999998 below its half, and a sum that drifted to 0.14499999999999999 is 0.145.
    const QString text = QString::number(std::abs(value), 'e', 14);
    const qsizetype mark = text.indexOf(u'e');
    const QString digits = text.left(1) + text.mid(2, mark - 2);
    // Digits kept, counted from the first significant one. 2.55 to one decimal has exponent 0, so
    // keep is 2: 25 goes up to 26 because the next digit is 5, and 26e-1 reads as 2.6.
    const int keep = text.mid(mark + 1).toInt() + 1 + decimals;
    // Also keeps digits.at(keep) below within range.
    if (keep >= digits.size())
        return value;
    if (keep < 0)
        return 0;
    // With keep at 0 only the rounding digit counts: 0.06 to one decimal gives 1e-1.
    const qint64 whole = (keep > 0 ? digits.left(keep).toLongLong() : 0) + (digits.at(keep) >= u'5' ? 1 : 0);
    const double magnitude = u"%1e%2"_s.arg(whole).arg(-decimals).toDouble();
    return value < 0 ? -magnitude : magnitude;
}

QString Numbers::toFixed(double value, int decimals)
{
    return std::isfinite(value) ? QString::number(rounded(value, decimals), 'f', decimals) : toText(value);
}

QString Numbers::toTrimmed(double value, int decimals)
{
    QString text = toFixed(value, decimals);
    // The point test stops the trimming at whole numbers: 10.00 ends as 10, not 1.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == u"-0" ? u"0"_s : text;
}

QString Numbers::grouped(QString text)
{
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    qsizetype end = first;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    // Going from right to left leaves the positions still to come unshifted: -123456.7 gets its
    // one comma at 4 and stops at the sign.
    for (qsizetype at = end - 3; at > first; at -= 3)
        text.insert(at, u',');
    return text;
}
