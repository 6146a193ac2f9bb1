#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// What the application asks of the system's push service.
struct PushConfiguration
{
    struct Action
    {
        QString identifier;
        QString title;
        // Opens the application; otherwise the notification is only dismissed.
        bool opensApplication = false;
        bool destructive = false;
    };

    QString service;
    bool sandbox = false;
    bool showInForeground = false;
    QString categoryId;
    QList<Action> categoryActions;
    QString channelId;
    QString channelName;
};

// The system's push notifications. Registration, its token and the user's answers arrive later, as signals.
class PushService : public QObject
{
    Q_OBJECT

public:
    enum class Authorisation { Authorised, NotDetermined, Denied };

    virtual bool supports(const QString &service) const = 0;
    virtual bool supportsInAppMessages() const = 0;
    virtual void configure(const PushConfiguration &configuration) = 0;
    virtual Authorisation authorisation() const = 0;
    // The system asks the user; authorisationChanged follows the answer.
    virtual void requestAuthorisation() = 0;
    virtual void registerForNotifications() = 0;

Q_SIGNALS:
    void registrationSucceeded(const QString &token);
    void registrationChanged(const QString &token);
    void authorisationChanged();
    void notificationReceived(const QVariantMap &payload);
    void notificationSelected(const QVariantMap &payload);
    // appData is empty when the message carries none; the link is its action's.
    void inAppMessageSelected(const QJsonObject &appData, const QString &actionLink);
};
