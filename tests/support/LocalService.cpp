/*
 * Runs the service as a child process and talks to it over two channels: HTTP through post(), and
 * the lines it prints on its standard output. Lines are consumed in order, the first by the
 * constructor for the address and the next by signIn() for the code. The calls block, and post()
 * does so in a nested event loop, so other events of the thread are still handled meanwhile.
 */
#include "support/LocalService.h"

#include "service/SignInCredentials.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString Phone = u"09120000001"_s;

} // namespace

LocalService::LocalService()
{
    m_process.start(QStringLiteral(TAVRIN_SERVICE), {u"--port"_s, u"0"_s, u"--data"_s, m_folder.path()});
    const QString line = readLine();
    m_url = line.section(u' ', 2).trimmed();
}

LocalService::~LocalService()
{
    stop();
}

void LocalService::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool LocalService::signIn()
{
    if (post(u"/auth/request-otp"_s, {{u"phoneOrEmail"_s, Phone}}).isEmpty())
        return false;
    // Just one line is read, so the code must be in the next line printed; any other line there
    // fails the sign-in.
    const QRegularExpressionMatch code = QRegularExpression(u"code for \\S+: (\\d{4})"_s).match(readLine());
    if (!code.hasMatch())
        return false;
    const QByteArray verified = post(u"/auth/verify-otp"_s,
                                     {{u"phoneOrEmail"_s, Phone},
                                      {u"code"_s, code.captured(1)},
                                      {u"deviceId"_s, u"desktop-windowsId"_s},
                                      {u"deviceInfo"_s, u"journey"_s},
                                      {u"reprovision"_s, true}});
    return SignInCredentials::acceptVerification(
               verified, {{SignInCredentials::VerifyLogin, u"True"_s}, {SignInCredentials::UserPhone, Phone}})
        == SignInCredentials::Acceptance::Stored;
}

QString LocalService::readLine()
{
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(10000))
            return {};
    return QString::fromUtf8(m_process.readLine());
}

QByteArray LocalService::post(const QString &path, const QJsonObject &body)
{
    QNetworkRequest request(QUrl(m_url + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    request.setRawHeader("X-Master", "20");
    request.setRawHeader("X-Platform", "1");
    QNetworkReply *reply = m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    // deleteLater() only queues the deletion, so the reply can still be read here. Without an HTTP
    // answer the status is 0, which gives an empty result like any other status but 200.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 ? reply->readAll() : QByteArray();
}
