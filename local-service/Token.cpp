/*
 * Writes and checks tokens of three base64url segments joined by dots: header, claims and an
 * HMAC-SHA256 signature. The signature covers the encoded text of the first two, not their parsed
 * JSON, so read() can test it on the token as received before parsing anything. Every failure in
 * read() gives the same empty result, without a reason.
 */
#include "Token.h"

#include "Secrets.h"

#include <QJsonDocument>

namespace {

constexpr auto base64url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encode(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(base64url);
}

std::optional<QJsonObject> decode(const QByteArray &segment)
{
    // Strict decoding: a character outside the alphabet fails the whole segment instead of being
    // skipped.
    const auto bytes = QByteArray::fromBase64Encoding(segment, base64url | QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

QByteArray Token::issue(const QByteArray &key, const QJsonObject &claims)
{
    const QByteArray signedPart = encode({{"alg", "HS256"}, {"typ", "JWT"}}) + '.' + encode(claims);
    return signedPart + '.' + Secrets::hmac(key, signedPart).toBase64(base64url);
}

std::optional<QJsonObject> Token::read(const QByteArray &key, const QByteArray &token)
{
    const QList<QByteArray> parts = token.split('.');
    // "a.b" has two parts and stops here. "a.b." has three, but its empty signature then fails
    // against the 32-byte HMAC.
    if (parts.size() != 3)
        return std::nullopt;
    const QByteArray signedPart = parts[0] + '.' + parts[1];
    const auto signature
        = QByteArray::fromBase64Encoding(parts[2], base64url | QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !Secrets::same(*signature, Secrets::hmac(key, signedPart)))
        return std::nullopt;
    // Only after the signature holds: the algorithm is ours, never the token's choice.
    const auto header = decode(parts[0]);
    if (!header || header->value("alg").toString() != "HS256")
        return std::nullopt;
    return decode(parts[1]);
}
