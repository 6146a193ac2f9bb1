#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <utility>

// Headers in the order they go out. QNetworkRequest keeps one value for a name, so each name appears once.
using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// The access token's three parts. Nothing here checks its signature or expiry: the service does that.
struct DecodedToken
{
    QJsonValue header;
    QJsonValue payload;
    QString signatureB64url;
};

// How a request shows the service who sends it: an HMAC-SHA256 over the request's canonical text.
class HmacSignatureHelper
{
public:
    HmacSignatureHelper() = delete;

    static QString sha256HexLower(const QByteArray &bytes);

    // Standard Base64 of HMAC-SHA256, keyed by the secret's UTF-8 bytes as stored, over
    // "METHOD\npathAndQuery\nsha256(body)\nseconds\nnonce".
    static QString computeSignature(const QString &method, const QString &pathAndQuery, const QByteArray &body,
                                    qint64 unixSeconds, const QString &nonce, const QString &apiSecret);

    // The eight signing headers of one attempt, with the clock read now and a fresh nonce.
    static HeaderList buildHeaders(const QString &method, const QString &pathAndQuery, const QByteArray &body,
                                   const QString &apiKey, const QString &apiSecret, const QString &accessToken);

    // 32 characters of 0-9a-f from the system's random source: nonces and idempotency keys.
    static QString newGuidN();

    // Throws Failure("Invalid JWT format") unless the token has three parts whose first two are Base64url JSON.
    static DecodedToken decode(const QString &token);
    static QByteArray b64urlToBytes(const QString &segment);

    // Pinned by tests; the clock otherwise.
    static inline qint64 (*unixSeconds)() = nullptr;
};
