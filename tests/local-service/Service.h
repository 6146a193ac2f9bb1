#pragma once

#include "Server.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>

// The service in this process on a free port, with its own clock and the codes it would print, and a client that
// signs its requests as the application does.
class Service
{
public:
    struct Keys
    {
        QString access, refresh, apiKey, apiSecret, userId;
    };
    struct Reply
    {
        int status = 0;
        QJsonObject body;
        QByteArray text;
    };
    using Headers = std::map<std::string, std::string>;

    static constexpr qint64 start = 1'800'000'000;
    static constexpr auto phone = "09120000001";

    explicit Service(int planWorkers = 2, const Limits &limits = {});
    ~Service();

    void restart();
    QString folder() const { return m_folder.filePath("data"); }
    int port() const { return m_port; }
    void advance(qint64 seconds) { m_now += seconds; }
    qint64 now() const { return m_now; }

    QString code(const QString &phone) const;
    Reply post(const std::string &path, const QByteArray &body);
    Reply post(const std::string &path, const QJsonObject &body);
    Keys signIn(const QString &phone = QString::fromLatin1(Service::phone));

    Headers sign(const Keys &keys, const std::string &method, const std::string &target, const QByteArray &body,
                 qint64 time = 0) const;
    Reply send(const std::string &method, const std::string &target, const QByteArray &body, const Headers &headers);
    Reply call(const Keys &keys, const std::string &method, const std::string &target, const QByteArray &body = {});
    Reply call(const Keys &keys, const std::string &method, const std::string &target, const QJsonObject &body);

private:
    QTemporaryDir m_folder;
    int m_planWorkers;
    Limits m_limits;
    int m_port = 0;
    std::atomic<qint64> m_now{start};
    mutable std::mutex m_mutex;
    QHash<QString, QString> m_codes;
    std::unique_ptr<Server> m_server;
    std::unique_ptr<httplib::Client> m_client;
};
