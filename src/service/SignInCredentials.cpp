#include "service/SignInCredentials.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "service/HmacSignatureHelper.h"
#include "state/PubValue.h"

#include <QElapsedTimer>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

const QString SignInCredentials::AccessToken = u"accessToken"_s;
const QString SignInCredentials::RefreshToken = u"refresh_token"_s;
const QString SignInCredentials::ApiKey = u"api_key"_s;
const QString SignInCredentials::ApiSecret = u"api_secret"_s;
const QString SignInCredentials::ExpiresIn = u"expires_in"_s;
const QString SignInCredentials::RefreshExpiresIn = u"refresh_expires_in"_s;
const QString SignInCredentials::TokenType = u"token_type"_s;
const QString SignInCredentials::ApiCallStartTime = u"apiCallStartTime"_s;
const QString SignInCredentials::UserId = u"userId"_s;
const QString SignInCredentials::UserPhone = u"UserPhone"_s;
const QString SignInCredentials::VerifyLogin = u"VerifyLogin"_s;

namespace {

// Started while the program loads, before main().
const QElapsedTimer s_processClock = [] {
    QElapsedTimer clock;
    clock.start();
    return clock;
}();

// A text, or a number by its decimal text.
std::optional<QString> scalar(const QJsonObject &reply, const QString &member)
{
    const QJsonValue value = reply.value(member);
    if (!value.isString() && !value.isDouble())
        return std::nullopt;
    return Numbers::jsonToText(value);
}

std::optional<QString> nonEmptyText(const QJsonObject &reply, const QString &member)
{
    const QString text = reply.value(member).toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// The user id that an access token names, when it decodes to one.
std::optional<QString> subject(const QString &accessToken)
{
    QJsonValue sub;
    try {
        sub = HmacSignatureHelper::decode(accessToken).payload[u"sub"];
    } catch (const Failure &) {
        return std::nullopt;
    }
    if ((sub.isString() && !sub.toString().isEmpty()) || sub.isDouble())
        return Numbers::jsonToText(sub);
    return std::nullopt;
}

} // namespace

SignInCredentials SignInCredentials::stored()
{
    return {
        .accessToken = PubValue::getSecureValue(AccessToken).value_or(QString()),
        .apiKey = PubValue::getSecureValue(ApiKey).value_or(QString()),
        .apiSecret = PubValue::getSecureValue(ApiSecret).value_or(QString()),
        .refreshToken = PubValue::getSecureValue(RefreshToken),
        .userId = PubValue::getSecureValue(UserId),
    };
}

std::optional<SecureStore::Changes> SignInCredentials::fromVerification(const QJsonObject &reply)
{
    const auto access = nonEmptyText(reply, u"access_token"_s);
    const auto refresh = nonEmptyText(reply, u"refresh_token"_s);
    const auto user = access ? subject(*access) : std::nullopt;
    const auto apiKey = nonEmptyText(reply, u"api_key"_s);
    const auto apiSecret = nonEmptyText(reply, u"api_secret"_s);
    const auto expires = scalar(reply, u"expires_in"_s);
    const auto refreshExpires = scalar(reply, u"refresh_expires_in"_s);
    if (!refresh || !user || !apiKey || !apiSecret || !expires || !refreshExpires)
        return std::nullopt;
    return SecureStore::Changes{
        {AccessToken, *access},
        {RefreshToken, *refresh},
        {UserId, *user},
        {ApiKey, *apiKey},
        {ApiSecret, *apiSecret},
        {ExpiresIn, *expires},
        {RefreshExpiresIn, *refreshExpires},
        {ApiCallStartTime, QString::number(processUptime())},
    };
}

SignInCredentials::Acceptance SignInCredentials::acceptVerification(const QByteArray &replyBody,
                                                                    const SecureStore::Changes &extra, QString *refusal)
{
    auto changes = fromVerification(QJsonDocument::fromJson(replyBody).object());
    if (!changes)
        return Acceptance::Malformed;
    changes->insert(extra);
    try {
        PubValue::updateSecureValues(*changes);
        return Acceptance::Stored;
    } catch (const Failure &failure) {
        qWarning("[SignInCredentials] key material not stored: %s", qPrintable(failure.message()));
        if (refusal)
            *refusal = Failure::savingKey(failure);
        return Acceptance::Refused;
    }
}

SignInCredentials::Refresh SignInCredentials::fromRefresh(const QJsonObject &reply, const QStringList &required,
                                                          bool storeUserId)
{
    const auto access = nonEmptyText(reply, u"access_token"_s);
    const auto refresh = nonEmptyText(reply, u"refresh_token"_s);
    Refresh result;
    // Without other needs, the tokens are taken as a pair or not at all.
    if (required.isEmpty() && (!access || !refresh))
        return result;
    // In order, up to the first missing one that is needed: what came before it is kept.
    const std::pair<QString, std::optional<QString>> members[] = {
        {AccessToken, access},
        {RefreshToken, refresh},
        {RefreshExpiresIn, scalar(reply, RefreshExpiresIn)},
        {TokenType, scalar(reply, TokenType)},
    };
    result.complete = true;
    for (const auto &[key, value] : members) {
        if (value) {
            result.changes.insert(key, *value);
        } else if (key == AccessToken || key == RefreshToken || required.contains(key)) {
            result.complete = false;
            break;
        }
    }
    // Decoded after the tokens are taken, so that a token without a subject loses none of them.
    if (storeUserId && access) {
        if (const auto user = subject(*access))
            result.changes.insert(UserId, *user);
        else
            result.complete = false;
    }
    return result;
}

qint64 SignInCredentials::processUptime()
{
    return s_processClock.elapsed();
}
