#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The device's push registration. It belongs to the application, not to a screen: the token outlives every home.
class PushNotificationSetup
{
public:
    // The last token the push service reported; none before the first registration.
    static inline std::optional<QString> deviceToken;

    // Registers with the push service where there is one. Never fails: without push the application works on.
    static void setup(std::function<void(const QString &link)> onInAppMessage);
    // The body of the token registration. A desktop has no push service and sends its fixed pair.
    static QByteArray registrationBody();
};
