#pragma once

#include "Limits.h"
#include "Secrets.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

// The stand-in for the remote service: sign-in, account, inbox and planning on 127.0.0.1, with its state in a
// data folder.
class Server
{
public:
    static constexpr std::size_t bodyLimit = Limits{}.body;

    struct Options
    {
        Clock clock = systemClock();
        // It sends no SMS; by default the code is printed.
        std::function<void(const QString &phone, const QString &code)> deliverCode;
        // Threads that work off queued plans; with none, jobs stay queued.
        int planWorkers = 2;
        Limits limits;
        // Sees each request before it is routed, on the server's thread.
        std::function<void(const QString &method, const QString &path, const QHash<QByteArray, QByteArray> &headers)>
            observe;
    };

    // Throws std::runtime_error when the data folder cannot be used.
    explicit Server(const QString &dataFolder);
    Server(const QString &dataFolder, Options options);
    ~Server();

    // Listens on 127.0.0.1 (port 0 picks a free one) on a thread of its own; returns the port.
    int start(int port = 0);
    void stop();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
