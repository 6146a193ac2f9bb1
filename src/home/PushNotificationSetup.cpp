/*
 * Connects the push service to three callbacks kept for the whole process, and builds the body
 * that reports the device's token. The caller's setup() stores the callbacks, connects the
 * service's signals, configures the service and then asks for authorisation or registers. Tokens
 * arrive later through signals: the handler saves them in deviceToken and passes them on, and
 * registrationBody() reads that same field. Where there is no push service, or it does not support
 * the one named here, setup() ends after storing the callbacks.
 */
#include "home/PushNotificationSetup.h"

#include "platform/Platform.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

const QString Service = u"fcm"_s;

struct Callbacks
{
    PushNotificationSetup::TokenCallback onResult;
    PushNotificationSetup::NotificationCallback onNotification;
    PushNotificationSetup::InAppCallback onInAppMessage;
    QList<QMetaObject::Connection> connections;
};

// Built on first use and kept until the process ends, so the signal handlers can reach the current
// callbacks without capturing them.
Callbacks &callbacks()
{
    static Callbacks kept;
    return kept;
}

} // namespace

PushConfiguration PushNotificationSetup::configuration()
{
    return {
        .service = Service,
        .sandbox = true,
        .showInForeground = true,
        .categoryId = u"MESSAGE_CATEGORY"_s,
        .categoryActions = {{u"OPEN_APP_BTN"_s, u"OK"_s, true, false}, {u"CANCEL_APP_BTN"_s, u"Cancel"_s, false, true}},
        .channelId = u"app_channel"_s,
        .channelName = u"App Channel"_s,
    };
}

void PushNotificationSetup::setup(TokenCallback onResult, NotificationCallback onNotification,
                                  InAppCallback onInAppMessage)
{
    Callbacks &kept = callbacks();
    // An empty token callback becomes one that does nothing, because tokenArrived calls it
    // untested; the other two are tested at each call.
    kept.onResult = onResult ? std::move(onResult) : [](const QString &) {};
    kept.onNotification = std::move(onNotification);
    kept.onInAppMessage = std::move(onInAppMessage);
    try {
        PushService *push = Platform::instance().push();
        if (!push || !push->supports(Service))
            return;
        // A new home registers again; the handlers of the last one go first.
        for (const auto &connection : std::exchange(kept.connections, {}))
            QObject::disconnect(connection);
        const auto tokenArrived = [](const QString &token) {
            // The token is saved before the callback runs, so a callback that calls
            // registrationBody() already gets the new one.
            deviceToken = token;
            callbacks().onResult(token);
        };
        const auto notified = [](const QVariantMap &payload) {
            if (callbacks().onNotification)
                callbacks().onNotification(payload);
        };
        // Connected before configure() and authorise(), so that a signal emitted during either
        // call is not missed.
        kept.connections = {
            QObject::connect(push, &PushService::registrationSucceeded, tokenArrived),
            QObject::connect(push, &PushService::registrationChanged, tokenArrived),
            QObject::connect(push, &PushService::authorisationChanged, push, [push] { authorise(*push); }),
            QObject::connect(push, &PushService::notificationReceived, notified),
            QObject::connect(push, &PushService::notificationSelected, notified),
        };
        push->configure(configuration());
        if (push->supportsInAppMessages()) {
            kept.connections << QObject::connect(
                push, &PushService::inAppMessageSelected, [](const QJsonObject &appData, const QString &link) {
                    if (!callbacks().onInAppMessage)
                        return;
                    callbacks().onInAppMessage(
                        appData.isEmpty() ? link
                                          : QString::fromUtf8(QJsonDocument(appData).toJson(QJsonDocument::Compact)));
                });
        }
        authorise(*push);
    } catch (const std::exception &error) {
        qDebug().noquote() << "[Push] set-up failed:" << error.what();
    }
}

// Runs at the end of setup() and again at each authorisationChanged. A user who grants permission
// after being asked is therefore registered on that second pass, while a denial leaves the device
// unregistered without asking again.
void PushNotificationSetup::authorise(PushService &push)
{
    switch (push.authorisation()) {
    case PushService::Authorisation::Authorised:
        push.registerForNotifications();
        break;
    case PushService::Authorisation::NotDetermined:
        push.requestAuthorisation();
        break;
    case PushService::Authorisation::Denied:
        break;
    }
}

QByteArray PushNotificationSetup::registrationBody()
{
    const Platform &platform = Platform::instance();
    QJsonObject body;
    if (platform.isDesktop()) {
        body = {{u"deviceId"_s, platform.deviceId()}, {u"token"_s, u"desktop-tokenId"_s}};
    } else {
        // Before the first token the key is still sent, with a JSON null.
        body = {{u"deviceId"_s, platform.deviceId()},
                {u"token"_s, deviceToken ? QJsonValue(*deviceToken) : QJsonValue(QJsonValue::Null)}};
    }
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}
