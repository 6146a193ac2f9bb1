#pragma once

#include "platform/PushService.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The device's push registration. It belongs to the application, not to a screen: the token outlives every home.
class PushNotificationSetup
{
public:
    using TokenCallback = std::function<void(const QString &token)>;
    using NotificationCallback = std::function<void(const QVariantMap &payload)>;
    // The JSON text of the message's app data, or its action's link when it carries none.
    using InAppCallback = std::function<void(const QString &data)>;

    // The last token the push service reported; none before the first registration.
    static inline std::optional<QString> deviceToken;

    // What the push service is told.
    static PushConfiguration configuration();
    // Registers with the push service where there is one, asking the user first where the system has not asked
    // yet. Each call replaces the callbacks of the last. Never fails: without push the application works on.
    static void setup(TokenCallback onResult, NotificationCallback onNotification, InAppCallback onInAppMessage);
    // The body of the token registration. A desktop has no push service and sends its fixed pair.
    static QByteArray registrationBody();

private:
    static void authorise(PushService &push);
};
