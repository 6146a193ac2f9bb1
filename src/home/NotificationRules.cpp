/*
 * Finds the text key and icon number of a rule code in a fixed prefix table, and turns them into
 * the translated caption and the icon's name.
 */
#include "NotificationRules.h"

#include "localization/I18n.h"

#include <array>

using namespace Qt::StringLiterals;

namespace NotificationRules {

Rule match(const QString &code)
{
    static const std::array<std::pair<QString, Rule>, 7> table{{
        {u"FIRST_OPTIMIZATION_SUCCESS"_s, {u"firstSuccess"_s, 2}},
        {u"USER_INACTIVE_"_s, {u"inactive"_s, 5}},
        {u"MANUAL_COMPLATEINFO"_s, {u"profile"_s, 6}},
        {u"MANUAL_SENDBUG"_s, {u"bug"_s, 10}},
        {u"MANUAL_SENDREQUEST"_s, {u"feedback"_s, 11}},
        {u"MANUAL_INFRASTRUCTURE"_s, {u"infrastructure"_s, 13}},
        {u"MANUAL_UPDATE"_s, {u"update"_s, 14}},
    }};
    const QString upper = code.toUpper();
    // For example "user_inactive_30" is upper-cased, starts with "USER_INACTIVE_" and gives
    // "inactive" with icon 5.
    for (const auto &[prefix, rule] : table) {
        if (upper.startsWith(prefix))
            return rule;
    }
    return {u"other"_s, 13};
}

QString caption(const QString &code)
{
    return I18n::t(u"notifications.rule."_s + match(code).key);
}

QString iconName(int number)
{
    static const std::array<QString, 14> names{
        u"bell"_s, u"check"_s,    u"sheets"_s, u"report"_s,  u"user"_s,  u"edit"_s, u"chevron"_s,
        u"help"_s, u"settings"_s, u"bug"_s,    u"comment"_s, u"learn"_s, u"info"_s, u"update"_s,
    };
    // Numbers count from 1, the array from 0: 5 gives "user", and 0 is raised to 1 and gives
    // "bell".
    return names.at(std::clamp(number, 1, 14) - 1);
}

} // namespace NotificationRules
