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
        // What to store, perhaps less than the whole reply: the service has used up the old refresh token once it
        // answers, so the new tokens are kept even from a reply that counts as refused.
        SecureStore::Changes changes;
        // Every needed member was there, and the access token named its user where the user id is taken from it.
        bool complete = false;
    };
    // The store changes for a token refresh reply. A sender that needs nothing beyond the tokens takes them as a pair
    // or not at all, with the other members present; the others take the tokens and the `required` members in order
    // up to the first that is missing. The user id, when asked for, comes from the access token's subject.
    static Refresh fromRefresh(const QJsonObject &reply, const QStringList &required, bool storeUserId);

    // Milliseconds since the process started; stored with a verified code.
    static qint64 processUptime();
};
