#pragma once

#include <QString>

// The text rules of the piece grid's number inputs.
namespace PieceText {

// The stored form of a typed width, height or count: one "," read as ".", at most one decimal, no leading zeros;
// a text that still reads as no number is 0.
QString cleanDecimal(const QString &text);
// The number that a text stands for while it is being typed: "12." is 12, "1,5" is 1.5; no number is 0.
double liveNumber(const QString &text);

} // namespace PieceText
