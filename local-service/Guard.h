#pragma once

#include "Accounts.h"

#include <QByteArray>
#include <QHash>
#include <deque>
#include <mutex>
#include <variant>

// Checks a signed request: the access token, the API key of its sign-in, the timestamp window, the nonce and the
// HMAC-SHA256 signature over method, path with query, body hash, timestamp and nonce, keyed by the sign-in's secret.
class Guard
{
public:
    static constexpr qint64 window = 5 * 60;

    struct Request
    {
        QByteArray method, target, body;
        QByteArray authorization, apiKey, timestamp, nonce, signature;
    };
    struct Refusal
    {
        int status = 0;
        const char *error = "";
    };

    Guard(const Accounts &accounts, Clock clock);

    std::variant<Accounts::Caller, Refusal> check(const Request &request);

    static QByteArray canonical(const Request &request);

private:
    bool remember(const QString &nonce, qint64 now);

    const Accounts &m_accounts;
    Clock m_clock;
    std::mutex m_mutex;
    QHash<QString, qint64> m_nonces;
    std::deque<std::pair<qint64, QString>> m_expiries;
};
