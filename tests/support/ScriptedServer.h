#pragma once

#include "platform/SecureStore.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace httplib {
class Server;
}

// A stand-in for the service on loopback. A test scripts the answers of each route and reads back what was sent.
// It runs on a thread of its own, so that the test's event loop stays free for the client.
class ScriptedServer
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        // Held back this long before the answer goes out.
        std::chrono::milliseconds delay{0};
        // Streamed after the body, in pieces, until the client hangs up: this many bytes of JSON-looking filler,
        // chunked, or announced with a length when `statesLength`.
        qint64 streamed = 0;
        bool statesLength = false;
        // A stream typed as JSON, which the server compresses for a client that takes it so.
        bool compressed = false;
    };

    struct Request
    {
        QByteArray method;
        // As the client sent it, query included and not decoded.
        QString path;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // Names compare without case. Empty when absent.
        QByteArray header(const QByteArray &name) const;
        qsizetype headerCount(const QByteArray &name) const;
    };

    ScriptedServer();
    ~ScriptedServer();

    // "http://127.0.0.1:port".
    QString url() const;

    // An access token whose payload is {"sub":"u-17"}, and the service's answer to a refresh that hands it out.
    static const QString Token;
    static const QByteArray Refreshed;
    // Points the client at this server, signed in with that access token and a signing key; more values join them.
    void signIn(const QString &accessToken, SecureStore::Changes more = {}) const;

    // The answers to one method and path, in turn; the last repeats. Routes without a script answer 404.
    void script(const QByteArray &method, const QString &path, QList<Reply> replies);

    QList<Request> requests() const;
    QList<Request> requestsTo(const QString &path) const;
    // Answers that have gone out (or were dropped by a client that hung up), delays included.
    int answered() const;
    // Bytes of streamed replies that went out before their clients hung up.
    qint64 streamedOut() const;

private:
    struct State;

    std::unique_ptr<httplib::Server> m_server;
    std::shared_ptr<State> m_state;
    int m_port = 0;
    std::unique_ptr<std::thread> m_thread;
};
