/*
 * Signs requests and takes access tokens apart. For signing, buildHeaders draws one time and one
 * nonce, passes both to computeSignature and sends the same two values beside the result, because
 * the receiver can recompute the MAC only from what it is sent. For reading, decode splits the
 * token and puts its first two parts through b64urlToBytes and the JSON parser; a failure at any
 * of these steps throws the same Failure. The replaceable clock is the one piece of state shared
 * between calls.
 */
#include "service/HmacSignatureHelper.h"

#include "core/Failure.h"
#include "state/PubValue.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

const QString InvalidToken = u"Invalid JWT format"_s;

// An empty segment passes the Base64 step as zero bytes and is refused here, since zero bytes are
// not JSON.
QJsonValue parseSegment(const QString &segment)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(HmacSignatureHelper::b64urlToBytes(segment), &error);
    if (error.error != QJsonParseError::NoError)
        throw Failure(InvalidToken);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

qint64 nowInSeconds()
{
    return HmacSignatureHelper::unixSeconds ? HmacSignatureHelper::unixSeconds()
                                            : QDateTime::currentMSecsSinceEpoch() / 1000;
}

} // namespace

QString HmacSignatureHelper::sha256HexLower(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString HmacSignatureHelper::computeSignature(const QString &method, const QString &pathAndQuery,
                                              const QByteArray &body, qint64 unixSeconds, const QString &nonce,
                                              const QString &apiSecret)
{
    // The body enters as its hash, so line breaks in it cannot shift the fields, and an empty body
    // still fills its place with the hash of zero bytes.
    const QString canonical
        = QStringList{method.toUpper(), pathAndQuery, sha256HexLower(body), QString::number(unixSeconds), nonce}.join(
            u'\n');
    const QByteArray mac
        = QMessageAuthenticationCode::hash(canonical.toUtf8(), apiSecret.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toBase64());
}

HeaderList HmacSignatureHelper::buildHeaders(const QString &method, const QString &pathAndQuery, const QByteArray &body,
                                             const QString &apiKey, const QString &apiSecret,
                                             const QString &accessToken)
{
    const qint64 seconds = nowInSeconds();
    const QString nonce = newGuidN();
    const QString signature = computeSignature(method, pathAndQuery, body, seconds, nonce, apiSecret);
    return {
        {"Authorization", "Bearer " + accessToken.toUtf8()},
        {"X-Api-Key", apiKey.toUtf8()},
        {"X-Timestamp", QByteArray::number(seconds)},
        {"X-Nonce", nonce.toLatin1()},
        {"X-Signature", signature.toLatin1()},
        {"X-Platform", QByteArray::number(int(PubValue::platform()))},
        {"X-DeviceId", Platform::instance().deviceId().toUtf8()},
        {"Content-Type", "application/json"},
    };
}

QString HmacSignatureHelper::newGuidN()
{
    static constexpr char Digits[] = "0123456789abcdef";
    QString text(32, Qt::Uninitialized);
    // Each digit carries 4 random bits, 128 in all, with no hyphens and no fixed version digit.
    for (QChar &c : text)
        c = QLatin1Char(Digits[QRandomGenerator::system()->bounded(16)]);
    return text;
}

DecodedToken HmacSignatureHelper::decode(const QString &token)
{
    const QStringList segments = token.split(u'.');
    // The split keeps empty parts, so ".." has three segments and fails later, in parseSegment.
    if (segments.size() != 3)
        throw Failure(InvalidToken);
    return {parseSegment(segments[0]), parseSegment(segments[1]), segments[2]};
}

QByteArray HmacSignatureHelper::b64urlToBytes(const QString &segment)
{
    QByteArray text = segment.toLatin1().replace('-', '+').replace('_', '/');
    // Restores the padding that Base64url leaves off: 6 characters get 2 signs, and 8 get none
    // because the outer remainder turns 4 into 0.
    text.append((4 - text.size() % 4) % 4, '=');
    // Without this option a character outside the alphabet would be skipped silently instead of
    // reported.
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw Failure(InvalidToken);
    return *decoded;
}
