#pragma once

#include <QString>

// The caption and icon number of a notification's rule code, by the code's prefix.
namespace NotificationRules {

struct Rule
{
    QString key;
    int icon;
};

// Upper-cased, the first prefix that starts the code wins; no match gives "other" with icon 13.
Rule match(const QString &code);
QString caption(const QString &code);
// The kit icon drawn for icon number n; numbers outside 1 to 14 take the nearest end.
QString iconName(int number);

constexpr int ChevronIcon = 7;

} // namespace NotificationRules
