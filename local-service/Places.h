#pragma once

#include <QJsonArray>
#include <QString>

// The fixed lists the profile is chosen from: business categories, provinces and their main cities.
namespace Places {

QJsonArray jobCategories();
QString jobName(int id);

QJsonArray provinces();
// Empty for an unknown province.
QJsonArray cities(int provinceId);
bool isCity(int cityId);

} // namespace Places
