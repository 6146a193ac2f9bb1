/*
 * Sends signed calls through one SignedClient and turns each reply into a single callback. request
 * is send with the GET method and an empty body.
 */
#include "service/AuthenticatedApiRequest.h"

AuthenticatedApiRequest::AuthenticatedApiRequest(QObject *parent)
    : QObject(parent)
    , m_client(SenderPolicy::reusableCall())
{
}

// success and failure are called without a check, so neither may be empty. refused may be: a reply
// with a saving key then goes to failure.
AuthenticatedApiRequest::Cancel AuthenticatedApiRequest::send(const QString &path, const QByteArray &method,
                                                              const QByteArray &body, Success success, Failure failure,
                                                              Refused refused)
{
    const ServiceCall call = m_client.send({.method = method, .path = path, .body = body},
                                           [success = std::move(success), failure = std::move(failure),
                                            refused = std::move(refused)](const ServiceReply &reply) {
                                               // Success is tested first, so a saving key matters
                                               // only in a reply that did not succeed.
                                               if (reply.succeeded())
                                                   success(QString::fromUtf8(reply.body));
                                               else if (refused && !reply.savingKey.isEmpty())
                                                   refused(reply.savingKey);
                                               else
                                                   failure();
                                           });
    // The returned function holds its own copy of the call handle, so the caller can keep it after
    // send has returned.
    return [call] { call.cancel(); };
}

AuthenticatedApiRequest::Cancel AuthenticatedApiRequest::request(const QString &path, Success success, Failure failure,
                                                                 Refused refused)
{
    return send(path, "GET", {}, std::move(success), std::move(failure), std::move(refused));
}
