/*
 * Converts to local time before taking the date, because near midnight the UTC date can be a
 * different day.
 */
#include "localization/PersianCalenderNuv.h"

#include <QCalendar>

QString PersianCalenderNuv::PersianCalenderNuv1(const QDateTime &date)
{
    const auto [year, month, day] = QCalendar(QCalendar::System::Jalali).partsFromDate(date.toLocalTime().date());
    return QString::asprintf("%d/%02d/%02d", year, month, day);
}
