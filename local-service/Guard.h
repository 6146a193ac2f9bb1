#pragma once

#include "Accounts.h"
#include "Nonces.h"

#include <QByteArray>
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
    const Accounts &m_accounts;
    Clock m_clock;
    std::mutex m_mutex;
    Nonces m_nonces;
};
