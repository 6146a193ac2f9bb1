#pragma once

#include "Secrets.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

// The accounts with their sign-ins, profiles, inboxes and push tokens, kept in one owner-only file of the data
// folder. Refresh tokens are stored only as keyed hashes, and API secrets are derived, never stored.
class Accounts
{
public:
    static constexpr qint64 accessLifetime = 60 * 60;
    static constexpr qint64 refreshLifetime = 30 * 24 * 60 * 60;
    // How long a refresh token that was just used up still serves: requests that meet an expired access token
    // together each refresh with the same token, and all of them must get the new one.
    static constexpr qint64 refreshGrace = 60;
    static constexpr int loginsPerAccount = 8;
    static constexpr int inboxSize = 100;
    // Devices whose push token is kept; a new one drops the one heard of longest ago.
    static constexpr int devicesPerAccount = 8;

    Accounts(const QString &folder, const Secrets &secrets, Clock clock);

    // A new sign-in for the holder of a verified phone; the reply carries its tokens and keys.
    QJsonObject signIn(const QString &phone, const QString &deviceId);
    // New tokens for a live refresh token, which is used up after a short grace; none when it is unknown, expired or
    // another user's.
    std::optional<QJsonObject> refresh(const QJsonValue &userId, const QString &refreshToken);

    struct Caller
    {
        qint64 userId = 0;
        QString apiKey;
        QByteArray apiSecret;
    };
    enum class Check { Valid, Invalid, Expired };
    Check caller(const QByteArray &accessToken, Caller &caller) const;

    QJsonObject info(qint64 userId) const;
    void saveProfile(qint64 userId, const QString &name, int jobId, int cityId);
    QJsonArray inbox(qint64 userId) const;
    bool markRead(qint64 userId, qint64 notificationId);
    void notify(qint64 userId, const QString &rule, const QString &title, const QString &body);
    // Once per account: the notice of its first plan.
    void notifyFirstPlan(qint64 userId);
    void setPushToken(qint64 userId, const QString &deviceId, const QString &token);

private:
    // One signed-in device, with its own API key and refresh token. The refresh token is derived from the login and
    // its generation, so that none is stored and the one just replaced can be answered with its successor.
    struct Login
    {
        QString id;
        QString apiKey;
        qint64 generation = 1;
        qint64 refreshExpires = 0;
        qint64 previousUntil = 0;
        QString deviceId;
    };
    struct Notice
    {
        qint64 id = 0;
        QString rule, title, body;
        qint64 at = 0;
        bool read = false;
    };
    struct PushToken
    {
        QString deviceId, token;
    };
    struct Account
    {
        qint64 id = 0;
        QString phone;
        QString name;
        int jobId = 0;
        int cityId = 0;
        bool complete = false;
        bool planned = false;
        QList<Login> logins;
        QList<Notice> inbox;
        // The device heard of last, last.
        QList<PushToken> pushTokens;
    };

    Account *find(qint64 userId);
    const Account *find(qint64 userId) const;
    QJsonObject tokens(const Account &account, const Login &login, qint64 now) const;
    QString refreshToken(const Login &login, qint64 generation) const;
    QByteArray apiSecret(const QString &loginId) const;
    void addNotice(Account &account, const QString &rule, const QString &title, const QString &body);
    void load();
    void save() const;

    QString m_path;
    const Secrets &m_secrets;
    QByteArray m_tokenKey;
    Clock m_clock;
    mutable std::mutex m_mutex;
    QList<Account> m_accounts;
    qint64 m_nextNotice = 1;
};
