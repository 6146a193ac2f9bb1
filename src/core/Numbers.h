#pragma once

#include <QJsonValue>
#include <QString>

// Stored rows and the service's documents hold numbers as numbers, texts or flags. These are the rules to read them.
namespace Numbers {

// A blank text is 0. Decimal and "0x" forms and "Infinity" are numbers; anything else is NaN.
double fromText(QStringView text);

// Null and false are 0, true is 1, a text follows fromText(). An absent value, a list or an object is NaN.
double fromJson(const QJsonValue &value);

// The value itself when it is finite.
double finiteOr(double value, double fallback = 0);

// The whole part, held to the range of int. NaN is 0.
int toInt(double value);

// The shortest text that reads back as the same number; with an exponent only from 1e21 up and below 1e-6.
QString toText(double value);

// A text as it is, a number by the rule above, a flag as "true" or "false"; anything else is empty.
QString jsonToText(const QJsonValue &value);

// The number with that many decimals nearest to the value as written in decimals, halves away from zero: 2.55 gives
// 2.6 to one decimal, where its binary double lies just below the half.
double rounded(double value, int decimals);

// Exactly that many decimals, rounded as above.
QString toFixed(double value, int decimals);

// At most that many decimals: trailing zeros and a bare point are dropped, and so is the sign of a zero.
QString toTrimmed(double value, int decimals);

// Puts "," between the thousands of a number's text.
QString grouped(QString text);

} // namespace Numbers
