#include "Service.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <gtest/gtest.h>

Service::Service(int planWorkers, const Limits &limits)
    : m_planWorkers(planWorkers)
    , m_limits(limits)
{
    restart();
}

Service::~Service() = default;

void Service::restart()
{
    m_client.reset();
    m_server.reset();
    Server::Options options;
    options.clock = [this] { return m_now.load(); };
    options.deliverCode = [this](const QString &phone, const QString &code) {
        const std::lock_guard lock(m_mutex);
        m_codes.insert(phone, code);
    };
    options.planWorkers = m_planWorkers;
    options.limits = m_limits;
    m_server = std::make_unique<Server>(folder(), options);
    m_port = m_server->start(0);
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_client->set_read_timeout(30);
}

QString Service::code(const QString &phone) const
{
    const std::lock_guard lock(m_mutex);
    return m_codes.value(phone);
}

Service::Reply Service::post(const std::string &path, const QByteArray &body)
{
    return send("POST", path, body, {{"X-Master", "20"}, {"X-Platform", "1"}});
}

Service::Reply Service::post(const std::string &path, const QJsonObject &body)
{
    return post(path, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

Service::Keys Service::signIn(const QString &phone)
{
    EXPECT_EQ(post("/auth/request-otp", QJsonObject{{"phoneOrEmail", phone}}).status, 200);
    const Reply verified = post("/auth/verify-otp",
                                QJsonObject{{"phoneOrEmail", phone},
                                            {"code", code(phone)},
                                            {"deviceId", "desktop-windowsId"},
                                            {"deviceInfo", "desktop-windowsInfo"},
                                            {"reprovision", true}});
    EXPECT_EQ(verified.status, 200);
    const QJsonObject &b = verified.body;
    const QByteArray payload = b["access_token"].toString().section('.', 1, 1).toLatin1();
    const QJsonObject claims
        = QJsonDocument::fromJson(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding)).object();
    return {b["access_token"].toString(), b["refresh_token"].toString(), b["api_key"].toString(),
            b["api_secret"].toString(), claims["sub"].toString()};
}

Service::Headers Service::sign(const Keys &keys, const std::string &method, const std::string &target,
                               const QByteArray &body, qint64 time) const
{
    const QByteArray stamp = QByteArray::number(time ? time : m_now.load());
    const QByteArray nonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0')
        + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
    const QByteArray text = QByteArray::fromStdString(method) + '\n' + QByteArray::fromStdString(target) + '\n'
        + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n' + stamp + '\n' + nonce;
    const QByteArray mac = QMessageAuthenticationCode::hash(text, keys.apiSecret.toUtf8(), QCryptographicHash::Sha256);
    return {{"Authorization", "Bearer " + keys.access.toStdString()},
            {"X-Api-Key", keys.apiKey.toStdString()},
            {"X-Timestamp", stamp.toStdString()},
            {"X-Nonce", nonce.toStdString()},
            {"X-Signature", mac.toBase64().toStdString()},
            {"X-Platform", "1"},
            {"X-DeviceId", "desktop-windowsId"},
            {"X-Master", "20"}};
}

Service::Reply Service::send(const std::string &method, const std::string &target, const QByteArray &body,
                             const Headers &headers)
{
    httplib::Request request;
    request.method = method;
    request.path = target;
    request.headers = {headers.begin(), headers.end()};
    if (method != "GET" && method != "DELETE") {
        request.body = body.toStdString();
        request.set_header("Content-Type", "application/json; charset=utf-8");
    }
    const httplib::Result result = m_client->send(request);
    if (!result)
        return {};
    Reply reply{result->status, {}, QByteArray::fromStdString(result->body)};
    reply.body = QJsonDocument::fromJson(reply.text).object();
    return reply;
}

Service::Reply Service::call(const Keys &keys, const std::string &method, const std::string &target,
                             const QByteArray &body)
{
    return send(method, target, body, sign(keys, method, target, body));
}

Service::Reply Service::call(const Keys &keys, const std::string &method, const std::string &target,
                             const QJsonObject &body)
{
    return call(keys, method, target, QJsonDocument(body).toJson(QJsonDocument::Compact));
}
