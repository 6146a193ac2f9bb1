#pragma once

#include "platform/SecureStore.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// What the service hands out at sign-in, kept in the encrypted store and read afresh for every signed request.
struct SignInCredentials
{
    static const QString AccessToken;
    static const QString RefreshToken;
    static const QString ApiKey;
    static const QString ApiSecret;
    static const QString ExpiresIn;
    static const QString RefreshExpiresIn;
    static const QString TokenType;
    static const QString ApiCallStartTime;
    static const QString UserId;
    static const QString UserPhone;
    static const QString VerifyLogin;

    QString accessToken;
    QString apiKey;
    QString apiSecret;
    // Absent and empty differ here: only an absent refresh token stops a refresh.
    std::optional<QString> refreshToken;
    std::optional<QString> userId;

    static SignInCredentials stored();

    // The store changes for the reply to a verified code, or none when the reply is short or malformed.
    static std::optional<SecureStore::Changes> fromVerification(const QJsonObject &reply);

    enum class Acceptance { Stored, Malformed, Refused };
    // Stores a verified code's key material with the extra changes in one write. Nothing is stored when the reply is
    // short or malformed, or when the store refuses, which is the device's fault and not the code's; refusal then
    // takes the text key that tells what refused (Failure::savingKey).
    static Acceptance acceptVerification(const QByteArray &replyBody, const SecureStore::Changes &extra = {},
                                         QString *refusal = nullptr);

    struct Refresh
    {
        SecureStore::Changes changes;
        // Every required member was there.
        bool complete = false;
    };
    // The store changes for a token refresh, or none when it lacks a token or its access token does not decode (to
    // a subject, when the user id is taken from it). The members present are stored with the tokens; a required one
    // that is missing leaves the refresh incomplete.
    static std::optional<Refresh> fromRefresh(const QJsonObject &reply, const QStringList &required, bool storeUserId);

    // Milliseconds since the process started; stored with a verified code.
    static qint64 processUptime();
};
