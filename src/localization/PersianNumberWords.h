#pragma once

#include <QString>

namespace PersianNumberWords {

// A whole number in Persian words. Fractions, and numbers too large to be exact, come back in digits.
QString format(double value);

} // namespace PersianNumberWords
