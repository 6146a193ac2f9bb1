/*
 * Holds what outlasts a single screen: static fields for the project and its result, and text in
 * the platform's secure store for the account. Single writes and removals pass through
 * updateSecureValues(). The job is normalised both when cached and when read back, and
 * cacheAccountInfo() announces a change only after its writes, so listeners read the new values.
 */
#include "state/PubValue.h"

#include "core/Numbers.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString JobKey = u"jobId"_s;
const QString CompleteKey = u"isComplateProfile"_s;
const QString NameKey = u"fullName"_s;
constexpr int LastJob = 4;

int normalisedJob(const QJsonValue &value)
{
    // A boolean counts as 0, not as 1. Whole numbers from 0 to 4 pass; 5, -1 and 2.5 give 0, as
    // does NaN, which fails each comparison.
    const double job = value.isBool() ? 0 : Numbers::fromJson(value);
    return job >= 0 && job <= LastJob && job == std::trunc(job) ? int(job) : 0;
}

// The service spells some members in two ways. The first wins whenever it is there, even as null.
QJsonValue member(const QJsonObject &info, const QString &name, const QString &otherName)
{
    return info.value(info.contains(name) ? name : otherName);
}

} // namespace

void PubValue::resetProjectState()
{
    // The share flag, service address, version and database name are left alone, as they do not
    // belong to a project.
    PROJECT_ID = 0;
    PROJECT_NAME.clear();
    PROJECT_INDEX = 0;
    JSON.reset();
    Payload.clear();
    INVENTORY_CONTEXT.reset();
    RESULT_PROJECT_ID = 0;
    RETURN_TO_NEW_PROJECT_PAGE = false;
    CHECK_UPDATE_PROJECT = false;
    SEARCH_PROJECT_NAME.clear();
    jobRecords.reset();
}

std::optional<QString> PubValue::getSecureValue(const QString &key)
{
    return Platform::instance().secureStore().value(key);
}

void PubValue::setSecureValue(const QString &key, const QString &value)
{
    updateSecureValues({{key, value}});
}

void PubValue::removeSecureValue(const QString &key)
{
    updateSecureValues({{key, std::nullopt}});
}

void PubValue::updateSecureValues(const SecureStore::Changes &changes)
{
    Platform::instance().secureStore().update(changes);
}

void PubValue::resetSecureValues()
{
    Platform::instance().resetSecureStore();
}

bool PubValue::isProfileComplete()
{
    const QString value = getSecureValue(CompleteKey).value_or(QString());
    // A key that was never stored reads as not complete.
    return value.compare(u"true", Qt::CaseInsensitive) == 0 || value == u"1";
}

int PubValue::profileJobId()
{
    return normalisedJob(getSecureValue(JobKey).value_or(QString()));
}

void PubValue::cacheProfileJob(const QJsonObject &info)
{
    setSecureValue(JobKey, QString::number(normalisedJob(member(info, JobKey, u"JobId"_s))));
}

void PubValue::cacheAccountInfo(const QJsonObject &info)
{
    cacheProfileJob(info);
    // One update for both, so that name and completeness change together.
    updateSecureValues({
        {CompleteKey, Numbers::jsonToText(info.value(CompleteKey))},
        {NameKey, Numbers::jsonToText(member(info, NameKey, u"FullName"_s))},
    });
    Q_EMIT profileChanges().accountProfileChanged();
}

bool PubValue::holdsAccountInfo(const QJsonObject &info)
{
    return info.contains(CompleteKey) && (info.contains(NameKey) || info.contains(u"FullName"));
}

ProfileChanges &PubValue::profileChanges()
{
    // Made on first use, so it exists for whoever connects first.
    static ProfileChanges changes;
    return changes;
}
