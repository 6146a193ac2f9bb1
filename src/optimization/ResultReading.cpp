/*
 * Reads numbers, texts, flags, lengths and colours from result JSON whose members may go by
 * several names. The readers try the names in the given order and skip missing and null members,
 * so the order is a preference. The bar helpers build on them and look at the page first, then at
 * its report. Nothing here throws; unusable input ends in a fallback, 0 or false.
 */
#include "optimization/ResultReading.h"

#include "core/Numbers.h"

#include <QJsonArray>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

double round2(double value)
{
    return Numbers::rounded(value, 2);
}

// Expects lower case, since only "0x" marks a hexadecimal number. Anything above 32 bits loses its
// high bits: 0x1FF000000 becomes 0xFF000000.
std::optional<quint32> colorNumber(QString text)
{
    bool ok = false;
    const qulonglong value = text.startsWith(u"0x"_s) ? text.sliced(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return quint32(value & 0xFFFFFFFF);
}

} // namespace

namespace ResultReading {

double summaryNumber(const QJsonObject &source, Names names, double fallback)
{
    for (const QStringView name : names) {
        const QJsonValue value = source.value(name);
        if (!present(value))
            continue;
        // Only NaN moves on to the next name; an infinite number is returned, unlike in
        // finiteNumber(). Callers pass NAN as the fallback to detect that no name had a number.
        if (const double number = Numbers::fromJson(value); !std::isnan(number))
            return number;
    }
    return fallback;
}

double summaryNumber(const QJsonValue &source, Names names, double fallback)
{
    return source.isObject() ? summaryNumber(source.toObject(), names, fallback) : fallback;
}

double finiteNumber(const QJsonObject &source, Names names, double fallback)
{
    for (const QStringView name : names) {
        const QJsonValue value = source.value(name);
        if (!present(value))
            continue;
        if (const double number = Numbers::fromJson(value); std::isfinite(number))
            return number;
    }
    return fallback;
}

QString firstText(const QJsonObject &source, Names names, const QString &fallback)
{
    for (const QStringView name : names) {
        if (const QJsonValue value = source.value(name); present(value))
            return Numbers::jsonToText(value);
    }
    return fallback;
}

double direct(const QJsonObject &source, QStringView name)
{
    return Numbers::fromJson(source.value(name));
}

// "report" wins only when it is an object; otherwise "Report" is read, and an empty object stands
// for no report.
QJsonObject reportOf(const QJsonObject &page)
{
    const QJsonValue report = page.value(u"report"_s);
    return report.isObject() ? report.toObject() : page.value(u"Report"_s).toObject();
}

namespace {

// Only a JSON true counts here, not the 1 or "true" that isTrue() accepts.
bool flagged(const QJsonObject &object)
{
    return object.value(u"IsOneDimensional"_s) == QJsonValue(true)
        || object.value(u"isOneDimensional"_s) == QJsonValue(true);
}

} // namespace

bool isOneDimensionalPage(const QJsonObject &page)
{
    return flagged(page) || flagged(reportOf(page));
}

bool isOneDimensionalJson(const QJsonObject &result)
{
    if (flagged(result) || flagged(result.value(u"Summery"_s).toObject()))
        return true;
    // Only the first page is asked, after the result itself and its summary.
    const QJsonArray pages = result.value(u"Pages"_s).toArray();
    return !pages.isEmpty() && isOneDimensionalPage(pages.first().toObject());
}

double oneDimensionalLength(const QJsonObject &page)
{
    // A page length of 0 counts as found, so the report is not consulted then.
    const double own = summaryNumber(page, {u"Length", u"ProfileLength", u"Width"}, NAN);
    if (!std::isnan(own))
        return own;
    return summaryNumber(reportOf(page), {u"LengthSheet", u"ProfileLength"}, 0);
}

// Returns the page count when LengthSheet matches a single bar, and 1 otherwise. With Count 3 and
// length 3000 the tolerance is 3, so a LengthSheet of 3001 gives 3, while 9000 gives 1.
double oneDimensionalReportMultiplier(const QJsonObject &page, const QJsonObject &report)
{
    const double n = std::max(1.0, summaryNumber(page, {u"Count"}, 1));
    if (n == 1)
        return 1;
    const double length = oneDimensionalLength(page);
    const double sheet = summaryNumber(report, {u"LengthSheet"}, 0);
    if (length > 0 && sheet > 0 && std::abs(sheet - length) <= std::max(0.01, 0.001 * length))
        return n;
    return 1;
}

// Any text other than "mm", in either case, means centimetres, the empty text included.
LengthUnit unitOf(const QString &unit)
{
    return unit.toUpper() == u"MM" ? LengthUnit::Millimetres : LengthUnit::Centimetres;
}

double sourceLengthToMeters(double value, LengthUnit unit)
{
    if (std::isnan(value))
        return 0;
    // 2440 mm and 244 cm both give 2.44.
    return round2(value / (unit == LengthUnit::Millimetres ? 1000 : 100));
}

double sourceLengthToCentimeters(double value, LengthUnit unit)
{
    if (std::isnan(value))
        return 0;
    return round2(unit == LengthUnit::Millimetres ? value / 10 : value);
}

double summaryLengthMeters(const QJsonObject &source, Names names, double fallback, LengthUnit unit)
{
    const double value = summaryNumber(source, names, NAN);
    // The fallback is returned unconverted, so it must already be in metres.
    return std::isnan(value) ? fallback : sourceLengthToMeters(value, unit);
}

double unusedLength(const QJsonObject &report)
{
    // Within each pair the first name with a number wins, so a length given under both names is
    // not added twice.
    return summaryNumber(report, {u"LengthWeasts", u"LengthRemnants"}, 0)
        + summaryNumber(report, {u"LengthScraps", u"LengthWastes"}, 0);
}

quint32 parseColorAny(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == std::floor(number) && number >= 0 && number <= 0xFFFFFFFFu)
            return quint32(number);
    }
    QString text = Numbers::jsonToText(value).toLower();
    text.removeIf([](QChar c) { return c.isSpace(); });
    if (text.startsWith(u'#'))
        text = u"0x"_s + text.sliced(1);
    // The short form has each digit doubled: "#abc" has become "0xabc" and turns into "0xaabbcc".
    if (text.size() == 5 && text.startsWith(u"0x"_s)) {
        QString doubled = u"0x"_s;
        for (const QChar digit : text.sliced(2))
            doubled += QString(2, digit);
        text = doubled;
    }
    return colorNumber(text).value_or(0x000000);
}

// Unlike parseColorAny(), this keeps short forms as they are, so "#abc" reads as 0x000abc.
quint32 sheetColor(const QJsonValue &value)
{
    if (value.isDouble())
        return quint32(Numbers::toInt(value.toDouble()));
    QString text = Numbers::jsonToText(value).trimmed();
    if (const qsizetype hash = text.indexOf(u'#'); hash >= 0)
        text.replace(hash, 1, u"0x"_s);
    return colorNumber(text.toLower()).value_or(0);
}

// The text "1" is not true, though the number 1 is.
bool isTrue(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() == 1;
    return value.isString() && value.toString().toLower() == u"true";
}

} // namespace ResultReading
