#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class Server;

// The local service in this process, on a fresh folder, with the last code that it would have sent.
class InProcessService
{
public:
    // Without workers, jobs wait in the queue for ever.
    explicit InProcessService(int planWorkers = 0);
    ~InProcessService();

    QString code() const;

    // What reached the service, in order.
    struct Request
    {
        QString method, path;
        QHash<QByteArray, QByteArray> headers;
    };
    QList<Request> requests() const;

    QString url;

private:
    QTemporaryDir m_folder;
    mutable QMutex m_mutex;
    QString m_code;
    QList<Request> m_requests;
    std::unique_ptr<Server> m_server;
};
