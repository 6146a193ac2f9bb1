/*
 * Steps through a list of announcements with m_index as the cursor and keeps a copy of the one on
 * show in m_current, from which the panel's properties are read. start() fills the list, and
 * showCurrent() moves the cursor past every entry that offer() turns down. press() acts by the
 * button's type and may close, report, open a link and move on, in that order. report() finds its
 * announcement through the cursor, so the cursor must not move before it. stop() is final: a later
 * start() does nothing.
 */
#include "home/AdvertisementQueue.h"

#include "home/ServiceLink.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "state/OptimizationTourState.h"
#include "state/PubValue.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

QString iconFor(const QString &type)
{
    if (type == u"read")
        return u"check"_s;
    if (type == u"url")
        return u"globe"_s;
    if (type == u"update" || type == u"updateforce")
        return u"update"_s;
    if (type == u"navigate")
        return u"menu"_s;
    // Both spellings of cancel end here, as does any unknown type.
    return u"close"_s;
}

} // namespace

AdvertisementQueue::AdvertisementQueue(QObject *parent)
    : QObject(parent)
    , m_client(SenderPolicy::home())
{
    // showCurrent() starts the timer anew at each attempt for as long as the tour lasts.
    m_retry.setSingleShot(true);
    m_retry.setInterval(TourRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &AdvertisementQueue::showCurrent);
}

void AdvertisementQueue::start(const QString &rawJson)
{
    if (m_stopped)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(rawJson.toUtf8(), &error);
    m_index = 0;
    if (error.error != QJsonParseError::NoError) {
        qDebug().noquote() << "Ads JSON error:" << error.errorString();
        return;
    }
    if (!document.isArray() || document.array().isEmpty())
        return;
    m_list.clear();
    for (const QJsonValue &element : document.array())
        m_list.append(element.isObject() ? Advertisement::fromJson(element.toObject())
                                         : std::optional<Advertisement>());
    showCurrent();
}

void AdvertisementQueue::setScreen(QQuickItem *screen)
{
    if (screen == m_screen)
        return;
    m_screen = screen;
    Q_EMIT screenChanged();
}

bool AdvertisementQueue::screenOnStage() const
{
    if (!m_screen)
        return true;
    if (!m_screen->window() || !m_screen->isVisible())
        return false;
    // Inside the navigator the screen's page must be the current one, not one that is turning away.
    const QQuickItem *page = m_screen;
    // page trails item by one step, so when the stack view is reached, page is its direct child
    // that contains the screen and can be compared with the current item.
    for (const QQuickItem *item = m_screen->parentItem(); item; page = item, item = item->parentItem()) {
        if (item->inherits("QQuickStackView"))
            return item->property("currentItem").value<QQuickItem *>() == page;
    }
    return true;
}

void AdvertisementQueue::stop()
{
    // Set first, so a listener to the closing panel's signal cannot start the queue again.
    m_stopped = true;
    m_retry.stop();
    m_client.cancelAll();
    closePanel();
}

QVariantList AdvertisementQueue::buttons() const
{
    // The order is that of the announcement's own buttons, because press() takes the position in
    // this list as its index.
    QVariantList list;
    if (m_current) {
        for (const Advertisement::Button &button : m_current->buttons)
            list.append(QVariantMap{{u"text"_s, button.text}, {u"icon"_s, iconFor(button.type)}});
    }
    return list;
}

void AdvertisementQueue::showCurrent()
{
    // A call from start() may find a retry still pending, which would offer the same announcement
    // a second time.
    m_retry.stop();
    if (m_stopped || m_list.isEmpty())
        return;
    // While the tour runs the cursor stays put and the same entry is tried again after
    // TourRetryMs.
    if (OptimizationTourState::active) {
        m_retry.start();
        return;
    }
    // On success the cursor stays on the entry on show, which report() and showNext() rely on.
    for (; m_index < m_list.size(); ++m_index) {
        if (offer(m_list[m_index]))
            return;
    }
    qDebug() << "All advertisements were shown or no displayable advertisement exists";
}

void AdvertisementQueue::showNext()
{
    if (++m_index < m_list.size())
        showCurrent();
    else
        qDebug() << "No more advertisements";
}

// True only when the panel now shows the announcement; false lets showCurrent() try the next one.
bool AdvertisementQueue::offer(const std::optional<Advertisement> &ad)
{
    if (!ad) {
        logError(I18n::t(u"ads.error.invalidData"_s));
        return false;
    }
    if (!screenOnStage()) {
        logError(I18n::t(u"ads.error.stageMissing"_s));
        return false;
    }
    // Unreadable buttons are only logged; the announcement still shows, without any.
    if (!ad->buttonError.isEmpty())
        logError(I18n::t(u"ads.error.invalidButtonJson"_s).replace(u"{message}"_s, ad->buttonError));
    // The version matters only for announcements with an update button. With 2.0 announced and 2.0
    // installed, the entry is passed over.
    if (ad->asksForUpdate() && !Advertisement::versionAdmits(ad->version, PubValue::appVersion)) {
        qDebug().noquote() << "AdvertisementModal: advertisement" << ad->idText()
                           << "was not shown because of the current app version";
        return false;
    }
    // A missing picture does not hold the announcement back either.
    if (ad->picture.isEmpty())
        logError(I18n::t(u"ads.error.invalidImageUrl"_s));
    m_current = *ad;
    Q_EMIT changed();
    return true;
}

void AdvertisementQueue::closePanel()
{
    // Without an open panel no change is signalled.
    if (!m_current)
        return;
    m_current.reset();
    Q_EMIT changed();
}

void AdvertisementQueue::dismiss()
{
    if (!forced())
        closePanel();
}

void AdvertisementQueue::press(int index)
{
    if (!m_current || index < 0 || index >= m_current->buttons.size()) {
        closePanel();
        return;
    }
    // A copy, because closePanel() resets m_current; a reference into it would dangle while type
    // and link are still needed below.
    const Advertisement::Button button = m_current->buttons.at(index);
    const QString &type = button.type;
    // Cancelling reports nothing and does not bring up the next announcement.
    if (type == u"cancel" || type == u"cancle") {
        closePanel();
    } else if (type == u"read") {
        closePanel();
        report(u"read"_s);
        showNext();
    } else if (type == u"url" || type == u"update" || type == u"updateforce") {
        // A link we would not open leaves the panel as it is and reports nothing.
        if (!button.hasLink() || !ServiceLink::isOpenable(QUrl(button.link, QUrl::StrictMode))) {
            logError(I18n::t(u"ads.error.invalidLink"_s));
            return;
        }
        // The panel stays open and nothing is reported, so the button can be pressed again after
        // the user returns.
        if (type == u"updateforce") {
            openLink(button.link);
            return;
        }
        closePanel();
        // Must come before showNext(), which moves the cursor that report() reads the id from.
        report(type);
        openLink(button.link);
        showNext();
    } else if (type == u"navigate") {
        // The link names a screen here, so it is not tested as a URL. The queue does not move on,
        // since the user is leaving for that screen.
        if (!button.hasLink()) {
            logError(I18n::t(u"ads.error.invalidTargetScreen"_s));
            return;
        }
        closePanel();
        report(u"navigate"_s);
        Q_EMIT navigationRequested(button.link);
    } else {
        // An unknown type leaves the panel open.
        logError(I18n::t(u"ads.error.unsupportedButtonType"_s).replace(u"{type}"_s, type));
    }
}

QByteArray AdvertisementQueue::reportBody(qint32 id, const QString &action)
{
    const QJsonObject body{{u"id"_s, id},
                           {u"phoneOrEmail"_s, PubValue::getSecureValue(u"UserPhone"_s).value_or(QString())},
                           {u"action"_s, action}};
    // For id 7, a read and no stored phone this gives {"action":"read","id":7,"phoneOrEmail":""}.
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// A cursor outside the list yields an empty entry and therefore id 0.
void AdvertisementQueue::report(const QString &action)
{
    // The panel is closed by now; the id comes from the announcement that was on show.
    const qint32 id = m_list.value(m_index) ? m_list.value(m_index)->id : 0;
    ServiceRequest request;
    request.method = "PUT";
    request.path = reportPath();
    request.body = reportBody(id, action);
    request.mayRefresh = false;
    // The callback captures nothing, so it does not depend on the queue; a failed report is
    // neither repeated nor logged here.
    m_client.send(request, [](const ServiceReply &reply) {
        if (reply.outcome == ServiceReply::Outcome::Replied && reply.status == 200)
            qDebug() << "Advertisement marked as read";
    });
}

bool AdvertisementQueue::openLink(const QString &link)
{
    // press() ignores the result: after a refused link the next announcement still follows.
    if (!ServiceLink::open(link)) {
        logError(I18n::t(u"ads.error.openLinkFailed"_s).replace(u"{message}"_s, u"the system refused"_s));
        return false;
    }
    return true;
}

void AdvertisementQueue::logError(const QString &text)
{
    qDebug().noquote() << "AdvertisementModal:" << text;
}
