#pragma once

#include "service/SignedClient.h"

#include <QObject>

// The home's account requests of one start: the account information, the job categories while the profile is
// incomplete, then the announcements. Each reply is judged by its own status; any other status ends the chain.
class AccountChain : public QObject
{
    Q_OBJECT

public:
    explicit AccountChain(QObject *parent = nullptr);

    // Asks for the account information unless a home of this start already did. The mark is stored first, so a
    // failed request is not repeated before the next start; without the mark nothing is asked.
    bool startOnce();
    // Ends every request at once; later replies change nothing.
    void stop();
    bool stopped() const { return m_stopped; }
    // After the user proved themselves again, the refused request goes out anew.
    void resumeAfterVerification();

    static QString announcementsPath();
    // The home's set, which the refresh carries.
    void shareSigningSet(SigningSet *set) { m_client.shareSigningSet(set); }

Q_SIGNALS:
    void loginRequired();
    // The service refused the token refresh; the re-verification sheet answers with resumeAfterVerification().
    void verificationNeeded();
    void announcementsArrived(const QByteArray &reply);
    // The encrypted store refused the mark or the account; the chain went no further.
    // What refused a write, in the user's words.
    void writeRefused(const QString &text);

private:
    void get(const QString &path, void (AccountChain::*handle)(const ServiceReply &));
    void onInfo(const ServiceReply &reply);
    void onCategories(const ServiceReply &reply);
    void onAnnouncements(const ServiceReply &reply);
    bool refused(const ServiceReply &reply, const QString &path);

    SignedClient m_client;
    QString m_refusedPath;
    bool m_stopped = false;
};
