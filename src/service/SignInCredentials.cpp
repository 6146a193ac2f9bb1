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

// The two tokens, and the user id from the access token when asked for.
std::optional<SecureStore::Changes> tokens(const QJsonObject &reply, bool withUserId)
{
    const auto access = nonEmptyText(reply, u"access_token"_s);
    const auto refresh = nonEmptyText(reply, u"refresh_token"_s);
    if (!access || !refresh)
        return std::nullopt;
    QJsonValue subject;
    try {
        subject = HmacSignatureHelper::decode(*access).payload[u"sub"];
    } catch (const Failure &) {
        return std::nullopt;
    }
    const bool hasSubject = (subject.isString() && !subject.toString().isEmpty()) || subject.isDouble();
    if (withUserId && !hasSubject)
        return std::nullopt;
    SecureStore::Changes changes{{SignInCredentials::AccessToken, *access},
                                 {SignInCredentials::RefreshToken, *refresh}};
    if (withUserId)
        changes.insert(SignInCredentials::UserId, Numbers::jsonToText(subject));
    return changes;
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
    auto changes = tokens(reply, true);
    const auto apiKey = nonEmptyText(reply, u"api_key"_s);
    const auto apiSecret = nonEmptyText(reply, u"api_secret"_s);
    const auto expires = scalar(reply, u"expires_in"_s);
    const auto refreshExpires = scalar(reply, u"refresh_expires_in"_s);
    if (!changes || !apiKey || !apiSecret || !expires || !refreshExpires)
        return std::nullopt;
    changes->insert(ApiKey, *apiKey);
    changes->insert(ApiSecret, *apiSecret);
    changes->insert(ExpiresIn, *expires);
    changes->insert(RefreshExpiresIn, *refreshExpires);
    changes->insert(ApiCallStartTime, QString::number(processUptime()));
    return changes;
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

std::optional<SignInCredentials::Refresh> SignInCredentials::fromRefresh(const QJsonObject &reply,
                                                                         const QStringList &required, bool storeUserId)
{
    auto changes = tokens(reply, storeUserId);
    if (!changes)
        return std::nullopt;
    Refresh refresh{*changes, true};
    for (const QString &member : {RefreshExpiresIn, TokenType}) {
        if (const auto value = scalar(reply, member))
            refresh.changes.insert(member, *value);
        else if (required.contains(member))
            refresh.complete = false;
    }
    return refresh;
}

qint64 SignInCredentials::processUptime()
{
    return s_processClock.elapsed();
}
