#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <initializer_list>

// The rules by which every reader of a result takes its values: the service names many fields in several ways and
// sends numbers as numbers, texts or flags.
namespace ResultReading {

using Names = std::initializer_list<QStringView>;

// The first name whose value is present, not null and a number, as that number; else the fallback.
double summaryNumber(const QJsonObject &source, Names names, double fallback);
double summaryNumber(const QJsonValue &source, Names names, double fallback);
// The same, but only a finite value counts: the bar display order reads this way.
double finiteNumber(const QJsonObject &source, Names names, double fallback);
// The first name whose value is present and not null, as text; else the fallback.
QString firstText(const QJsonObject &source, Names names, const QString &fallback = {});
// A value taken as it stands: absent is NaN, null is 0.
double direct(const QJsonObject &source, QStringView name);

// The page's report: "report", else "Report".
QJsonObject reportOf(const QJsonObject &page);
// True, false and the text "true" only where a reader says so.
bool isOneDimensionalPage(const QJsonObject &page);
bool isOneDimensionalJson(const QJsonObject &result);

// A bar's length from its page, else its report; 0 when neither says.
double oneDimensionalLength(const QJsonObject &page);
// n when the report describes one of the page's n equal bars, else 1.
double oneDimensionalReportMultiplier(const QJsonObject &page, const QJsonObject &report);

enum class LengthUnit { Millimetres, Centimetres };
// "MM" in any case is millimetres; anything else centimetres.
LengthUnit unitOf(const QString &unit);
double sourceLengthToMeters(double value, LengthUnit unit);
double sourceLengthToCentimeters(double value, LengthUnit unit);
// The first value by the numeric rule in metres; the fallback as it is.
double summaryLengthMeters(const QJsonObject &source, Names names, double fallback, LengthUnit unit);
// Remnant and waste length of a bar report.
double unusedLength(const QJsonObject &report);

// 0xRRGGBB from a number or a colour text in "#", "0x" or decimal form; black for what is no number.
quint32 parseColorAny(const QJsonValue &value);
// The sheet drawing's simpler reading: the first "#" becomes "0x".
quint32 sheetColor(const QJsonValue &value);

// True, 1, or a text that reads "true" in any case.
bool isTrue(const QJsonValue &value);

} // namespace ResultReading
