#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// A service on loopback that answers every request with bytes of the test's making, for the faults that an HTTP
// server library does not make: a header that never ends, a reply that drips, a body faster than any client reads.
// It runs on a thread of its own and serves one connection at a time.
class RawServer
{
public:
    struct Script
    {
        // Sent as soon as the request's head has come.
        QByteArray head;
        // Then sent again and again, with this pause before each, until the client hangs up or `pieces` went out.
        QByteArray piece;
        std::chrono::milliseconds pause{0};
        qint64 pieces = -1;
        // After the last piece, the connection stays open and silent until the client hangs up.
        bool thenHold = false;
    };

    explicit RawServer(Script script);
    ~RawServer();

    // "http://127.0.0.1:port".
    QString url() const;
    // Bytes of pieces that went out, over every connection.
    qint64 sentOut() const { return m_sentOut; }
    int connections() const { return m_connections; }
    // Connections that were served to their end: the client hung up, or the script ran out.
    int ended() const { return m_ended; }

private:
    void serve(int connection);

    Script m_script;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_sentOut = 0;
    std::atomic<int> m_connections = 0;
    std::atomic<int> m_ended = 0;
    std::unique_ptr<std::thread> m_thread;
};
