#pragma once

#include <QDateTime>

namespace PersianCalenderNuv {

// The Jalali date of the moment's local day, as "1403/01/09" in Latin digits.
QString PersianCalenderNuv1(const QDateTime &date);

} // namespace PersianCalenderNuv
