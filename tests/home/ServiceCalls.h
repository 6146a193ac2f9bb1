/*
 * Lets a test play a signed-in user and judge the requests that a scripted server received, with
 * the secret stored on signing in used again to compute the signature, so the two must change
 * together.
 */
#pragma once

#include "service/HmacSignatureHelper.h"
#include "state/PubValue.h"
#include "support/ScriptedServer.h"

#include <QJsonDocument>
#include <QJsonObject>

// Stored credentials for a signed-in user, and a check that a request was signed over what it carried.
namespace ServiceCalls {

inline void signIn(const QString &baseUrl)
{
    PubValue::baseURL = baseUrl;
    PubValue::updateSecureValues({{"accessToken", "a.b.c"},
                                  {"refresh_token", "r1"},
                                  {"api_key", "key"},
                                  {"api_secret", "secret"},
                                  {"UserPhone", "09121234567"}});
}

inline bool signedOverItself(const ScriptedServer::Request &request)
{
    const QString expected = HmacSignatureHelper::computeSignature(
        QString::fromLatin1(request.method), request.path, request.body, request.header("X-Timestamp").toLongLong(),
        QString::fromLatin1(request.header("X-Nonce")), QStringLiteral("secret"));
    // An empty signature is ruled out first, or a request without the header would match when none
    // could be computed.
    return !expected.isEmpty() && request.header("X-Signature") == expected.toLatin1()
        && request.header("X-Master") == "20";
}

inline QJsonObject body(const ScriptedServer::Request &request)
{
    // A body that is not a JSON object gives an empty one.
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace ServiceCalls
