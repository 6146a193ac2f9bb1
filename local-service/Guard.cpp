/*
 * Admits a request only when its token, API key, timestamp, nonce and signature pass in that
 * order, and turns the first failure into a status and error code. The store of used nonces
 * changes last, under the mutex, once everything else has passed.
 */
#include "Guard.h"

#include <QCryptographicHash>

namespace {

// True for empty text as well, so the caller tests for that itself.
bool digits(const QByteArray &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool nonceLike(const QByteArray &text)
{
    return text.size() >= 16 && text.size() <= 128
        && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

Guard::Guard(const Accounts &accounts, Clock clock)
    : m_accounts(accounts)
    , m_clock(std::move(clock))
{
}

std::variant<Accounts::Caller, Guard::Refusal> Guard::check(const Request &request)
{
    // The token comes first: a 401 is what makes the client refresh it.
    if (!request.authorization.startsWith("Bearer ") || request.authorization.size() <= 7)
        return Refusal{401, "token_missing"};
    Accounts::Caller caller;
    switch (m_accounts.caller(request.authorization.mid(7), caller)) {
    case Accounts::Check::Invalid:
        return Refusal{401, "token_invalid"};
    case Accounts::Check::Expired:
        return Refusal{401, "token_expired"};
    case Accounts::Check::Valid:
        break;
    }
    if (!Secrets::same(request.apiKey, caller.apiKey.toUtf8()))
        return Refusal{403, "invalid_api_key"};

    // At most 15 digits, so the conversion below cannot overflow.
    if (request.timestamp.isEmpty() || request.timestamp.size() > 15 || !digits(request.timestamp))
        return Refusal{400, "timestamp_invalid"};
    const qint64 now = m_clock();
    if (std::abs(now - request.timestamp.toLongLong()) > window)
        return Refusal{403, "timestamp_out_of_window"};
    if (!nonceLike(request.nonce))
        return Refusal{400, "nonce_invalid"};

    const auto signature = QByteArray::fromBase64Encoding(request.signature, QByteArray::AbortOnBase64DecodingErrors);
    // An HMAC-SHA256 has 32 bytes, which base64 writes as 44 characters with padding; both lengths
    // are checked.
    if (!signature || (*signature).size() != 32 || request.signature.size() != 44)
        return Refusal{400, "signature_base64_invalid"};
    if (!Secrets::same(*signature, Secrets::hmac(caller.apiSecret, canonical(request))))
        return Refusal{403, "invalid_signature"};

    // Only a soundly signed request uses up its nonce, so forgeries cannot spoil the nonces of real ones.
    // A nonce must outlive every timestamp that could still pass the window with it.
    const std::lock_guard lock(m_mutex);
    // At clock 1000 a timestamp of 1300 is accepted and would pass until 1600, hence two windows
    // of 300. Joining with the API key keeps equal nonces of different sign-ins apart.
    if (!m_nonces.remember(caller.apiKey.toLatin1() + '\n' + request.nonce, now, now + 2 * window))
        return Refusal{403, "replay_detected"};
    return caller;
}

// The signer must build exactly these bytes. The body enters as a hash of fixed length, so line
// breaks in it cannot shift the other fields.
QByteArray Guard::canonical(const Request &request)
{
    return request.method.toUpper() + '\n' + request.target + '\n'
        + QCryptographicHash::hash(request.body, QCryptographicHash::Sha256).toHex() + '\n' + request.timestamp + '\n'
        + request.nonce;
}
