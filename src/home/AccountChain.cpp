/*
 * Requests the account data in a chain in which the handler of one reply sends the next request,
 * and leaves the results in PubValue for the rest of the program. get() sends each request and
 * drops replies that arrive after stop(). The two account handlers first pass their reply through
 * refused(), which notes the path awaiting verification so that resumeAfterVerification() can
 * continue from there. A stored mark keeps a later startOnce() from asking again.
 */
#include "AccountChain.h"

#include "core/Guarded.h"
#include "localization/I18n.h"
#include "service/AuthenticationLifecycle.h"
#include "state/PubValue.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString InfoPath = u"/api/v1/info/"_s;
const QString CategoriesPath = u"/jobCatagory/"_s;
const QString OnceRunKey = u"onceRun"_s;

} // namespace

AccountChain::AccountChain(QObject *parent)
    : QObject(parent)
    , m_client(SenderPolicy::home())
{
}

QString AccountChain::announcementsPath()
{
    const QString phone = PubValue::getSecureValue(u"UserPhone"_s).value_or(QString());
    // Encoding keeps a plus sign from being read as a space: "+12" goes out as "%2B12".
    return u"/api/v1/ads?phoneOrEmail="_s + QString::fromLatin1(QUrl::toPercentEncoding(phone));
}

bool AccountChain::startOnce()
{
    // Any non-empty mark counts as already run, whatever its text.
    if (m_stopped || !PubValue::getSecureValue(OnceRunKey).value_or(QString()).isEmpty())
        return false;
    // An account that cannot be cached is not worth asking for.
    if (!guarded(
            "Home", [] { PubValue::setSecureValue(OnceRunKey, u"True"_s); },
            [this](const QString &key) { Q_EMIT writeRefused(I18n::t(key)); }))
        return false;
    get(InfoPath, &AccountChain::onInfo);
    return true;
}

void AccountChain::stop()
{
    // The flag is set before the cancelling, so a reply delivered during cancelAll() is already
    // dropped by the test in get().
    if (std::exchange(m_stopped, true))
        return;
    m_client.cancelAll();
}

void AccountChain::resumeAfterVerification()
{
    // Before any refusal the path is empty and matches neither branch, so nothing is sent.
    if (m_refusedPath == InfoPath)
        get(InfoPath, &AccountChain::onInfo);
    else if (m_refusedPath == CategoriesPath)
        get(CategoriesPath, &AccountChain::onCategories);
}

void AccountChain::get(const QString &path, void (AccountChain::*handle)(const ServiceReply &))
{
    if (m_stopped)
        return;
    ServiceRequest request;
    request.path = path;
    // The announcements take what comes; only the account requests refresh the token.
    request.mayRefresh = path == InfoPath || path == CategoriesPath;
    // The stop test is repeated on arrival because stop() may come between sending and reply.
    m_client.send(request, [this, handle](const ServiceReply &reply) {
        if (!m_stopped)
            (this->*handle)(reply);
    });
}

// True tells the handler to return without using the body.
bool AccountChain::refused(const ServiceReply &reply, const QString &path)
{
    if (reply.outcome == ServiceReply::Outcome::VerificationNeeded) {
        // Stored before the signal, since a directly connected slot may call
        // resumeAfterVerification() at once.
        m_refusedPath = path;
        Q_EMIT verificationNeeded();
        return true;
    }
    if (reply.outcome == ServiceReply::Outcome::TransportFailed)
        qDebug().noquote() << "[Home]" << path << "could not be reached";
    // The chain ends as for any refused refresh, but the device's refusal is told.
    if (!reply.savingKey.isEmpty())
        Q_EMIT writeRefused(I18n::t(reply.savingKey));
    // Only status 200 passes; even a 204 ends the chain.
    return reply.outcome != ServiceReply::Outcome::Replied || reply.status != 200;
}

void AccountChain::onInfo(const ServiceReply &reply)
{
    if (refused(reply, InfoPath))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    if (!document.isObject())
        return;
    const QJsonObject info = document.object();
    if (AuthenticationLifecycle::profileRequiresLogin(info)) {
        // Stopped first, so whoever handles the signal finds the chain already ended.
        stop();
        Q_EMIT loginRequired();
        return;
    }
    // An answer without what would be stored stores nothing and ends the chain, rather than blanking the profile.
    if (!PubValue::holdsAccountInfo(info)) {
        qDebug().noquote() << "[Home] the account information lacks a member that is stored";
        return;
    }
    // What was cached before the refusal stays; the drawer is not told and the chain ends.
    if (!guarded(
            "Home", [&] { PubValue::cacheAccountInfo(info); },
            [this](const QString &key) { Q_EMIT writeRefused(I18n::t(key)); }))
        return;
    if (PubValue::isProfileComplete())
        get(announcementsPath(), &AccountChain::onAnnouncements);
    else
        get(CategoriesPath, &AccountChain::onCategories);
}

void AccountChain::onCategories(const ServiceReply &reply)
{
    if (refused(reply, CategoriesPath))
        return;
    // A body that is no JSON array gives an empty list, which still replaces the old records, and
    // the chain goes on to the announcements.
    QList<JobCategory> categories;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    for (const QJsonValue element : document.array()) {
        const QJsonObject category = element.toObject();
        categories.append({category.value(u"id"), category.value(u"name").toString()});
    }
    PubValue::jobRecords = categories;
    get(announcementsPath(), &AccountChain::onAnnouncements);
}

void AccountChain::onAnnouncements(const ServiceReply &reply)
{
    // This is the last link, so a failure is dropped here without a log line or a call for
    // verification.
    if (reply.outcome == ServiceReply::Outcome::Replied && reply.status == 200)
        Q_EMIT announcementsArrived(reply.body);
}
