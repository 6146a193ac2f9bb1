#include "ProfileController.h"

#include "core/Guarded.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "service/AuthenticationLifecycle.h"
#include "state/PubValue.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

ProfileController::ProfileController(QObject *parent)
    : QObject(parent)
    , m_client(SenderPolicy::shell())
{
}

QVariantList ProfileController::jobChoices()
{
    QVariantList items{QVariantMap{{u"id"_s, 0}, {u"name"_s, I18n::t(u"projects.profile.sheetJobPrompt"_s)}}};
    for (const JobCategory &job : PubValue::jobRecords.value_or(QList<JobCategory>{})) {
        const double id = job.id.isString() ? job.id.toString().toDouble() : job.id.toDouble();
        if (id >= 1)
            items.append(QVariantMap{{u"id"_s, job.id.toVariant()}, {u"name"_s, job.name}});
    }
    return items;
}

void ProfileController::begin()
{
    end();
    if (m_location)
        m_location->deleteLater();
    m_location = new ProfileLocationFields(m_requester, this);
    connect(m_location, &ProfileLocationFields::changed, this, &ProfileController::changed);
    m_jobItems = jobChoices();
    m_name.clear();
    m_jobIndex = 0;
    Q_EMIT locationChanged();
    Q_EMIT changed();
    m_location->load();
}

void ProfileController::end()
{
    if (m_location)
        m_location->stop();
    Q_EMIT changed();
}

void ProfileController::abandon()
{
    m_client.cancelAll();
    m_saving = false;
    end();
}

void ProfileController::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

void ProfileController::setJobIndex(int index)
{
    if (index == m_jobIndex || index < 0 || index >= m_jobItems.size())
        return;
    m_jobIndex = index;
    Q_EMIT changed();
}

bool ProfileController::canSubmit() const
{
    return !m_saving && m_name.size() > 2 && m_jobIndex > 0 && m_location && m_location->isComplete();
}

void ProfileController::submit()
{
    if (!canSubmit())
        return;
    if (!Platform::instance().isReachable()) {
        Q_EMIT message(I18n::t(u"projects.networkError"_s));
        return;
    }
    const QString name = m_name;
    const QJsonObject profile{
        {u"Name"_s, name},
        {u"Family"_s, u"_"_s},
        {u"CityId"_s, m_location->cityId()},
        {u"JobId"_s, QJsonValue::fromVariant(m_jobItems[m_jobIndex].toMap().value(u"id"_s))},
    };
    m_saving = true;
    Q_EMIT changed();
    ServiceRequest request{.method = "POST",
                           .path = u"/api/v1/complate/"_s,
                           .body = QJsonDocument(profile).toJson(QJsonDocument::Compact)};
    m_client.send(std::move(request), [this, name](const ServiceReply &reply) {
        m_saving = false;
        // Only a 2xx reply is a saved profile; an empty status is a reply that never came.
        if (!reply.succeeded()) {
            failed(reply.savingKey);
            return;
        }
        // Saved at the service but not on this device: said as such, not as a fault of the server.
        if (!guarded(
                "Profile",
                [&] {
                    PubValue::updateSecureValues({{u"isComplateProfile"_s, u"true"_s}, {u"fullName"_s, name}});
                },
                [this](const QString &key) {
                    Q_EMIT changed();
                    Q_EMIT message(I18n::t(key));
                }))
            return;
        Q_EMIT saved();
        Q_EMIT message(I18n::t(u"projects.profile.saved"_s));
        Q_EMIT PubValue::profileChanges().accountProfileChanged();
        refreshAccountInfo();
    });
}

void ProfileController::failed(const QString &savingKey)
{
    Q_EMIT changed();
    Q_EMIT message(I18n::t(savingKey.isEmpty() ? u"projects.serverError"_s : savingKey));
}

void ProfileController::refreshAccountInfo()
{
    m_client.send({.path = u"/api/v1/info/"_s, .mayRefresh = false}, [this](const ServiceReply &reply) {
        if (!reply.succeeded()) {
            failed();
            return;
        }
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        if (!document.isObject())
            return;
        if (AuthenticationLifecycle::profileRequiresLogin(document.object())) {
            Q_EMIT signInRequired();
            return;
        }
        // The drawer keeps what it showed.
        guarded("Profile", [&] { PubValue::cacheAccountInfo(document.object()); });
    });
}
