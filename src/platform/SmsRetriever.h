#pragma once

#include <QObject>

// Hands the service's SMS to the application, so that the user need not type the code.
class SmsRetriever : public QObject
{
    Q_OBJECT

public:
    // After true, either started() or error() follows.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // What the service must put into its SMS for the system to deliver it here.
    virtual QStringList getAppHashes() const = 0;

Q_SIGNALS:
    void started();
    void message(const QString &text);
    void timeout();
    void error(const QString &reason);
    void stopped(const QString &message);
};
