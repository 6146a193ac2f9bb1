#include "service/SignedCall.h"

#include "core/Failure.h"
#include "service/HmacSignatureHelper.h"
#include "service/SignInCredentials.h"
#include "state/PubValue.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace {

const QByteArray JsonContent = "application/json; charset=utf-8";

// Qt names some HTTP statuses as errors; these are the errors where no such status came, or it came broken off.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
}

bool isSecurityError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::SslHandshakeFailedError || error == QNetworkReply::InsecureRedirectError;
}

QByteArray deviceId()
{
    const QString id = Platform::instance().deviceId();
    return id.isEmpty() ? "mobile-device" : id.toUtf8();
}

} // namespace

SignedCall::SignedCall(QNetworkAccessManager &network, const SenderPolicy &policy, ServiceRequest request,
                       Handler handler, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_policy(policy)
    , m_request(std::move(request))
    , m_handler(std::move(handler))
    , m_idempotencyKey(HmacSignatureHelper::newGuidN().toLatin1())
{
    m_request.method = m_request.method.toUpper();
    if (m_request.method == "GET")
        m_request.body.clear();
}

void SignedCall::start()
{
    send(Attempt::First);
}

void SignedCall::cancel()
{
    if (std::exchange(m_ended, true))
        return;
    m_handler = nullptr;
    dropReply();
    deleteLater();
}

void SignedCall::send(Attempt attempt)
{
    m_attempt = attempt;
    m_brokenOff = false;
    const bool refresh = attempt == Attempt::Refresh;
    const QString path = refresh ? m_policy.refreshPath : m_request.path;
    const QUrl url(PubValue::baseURL + path, QUrl::StrictMode);
    if (PubValue::baseURL.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        qWarning("[SignedClient] no usable service address");
        finish({});
        return;
    }

    // Read now, so that a replay is signed with the tokens of the refresh before it.
    const SignInCredentials credentials = SignInCredentials::stored();
    const QByteArray method = refresh ? "POST" : m_request.method;
    const QByteArray body = refresh ? refreshBody(credentials) : m_request.body;

    QNetworkRequest request(url);
    // A signed request stays where it was sent: its signature covers this path only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(refresh ? ServiceRequest::SilenceLimit : m_request.silenceLimit);
    for (const auto &[name, value] : headers(credentials, method, path, body))
        request.setRawHeader(name, value);

    m_reply = method == "GET" ? m_network.get(request) : m_network.sendCustomRequest(request, method, body);
    QNetworkReply *reply = m_reply;
    m_received.clear();
    // The network thread holds no more than this unread, so a reply arrives no faster than it is taken and counted.
    reply->setReadBufferSize(ReadAhead);
    // Queued, so that whoever is told may destroy the client without deleting a reply inside its own signal.
    connect(
        reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); }, Qt::QueuedConnection);
    // An endless or huge reply is broken off as it comes, whether it states its length or not.
    const qint64 limit = refresh ? ServiceRequest::ReplyLimit : m_request.replyLimit;
    const auto breakOffBeyond = [this, reply, limit](qint64 bytes) {
        if (bytes <= limit || reply != m_reply || m_brokenOff)
            return;
        qDebug("[SignedClient] %s broken off: its reply passed %lld bytes", m_request.method.constData(), limit);
        m_brokenOff = true;
        // Not inside the reply's own signal, where aborting confuses it; it is ended like a finished one.
        reply->disconnect(this);
        QMetaObject::invokeMethod(
            this, [this, reply] { onFinished(reply); }, Qt::QueuedConnection);
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, breakOffBeyond] {
        breakOffBeyond(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, breakOffBeyond] {
        m_received += reply->readAll();
        breakOffBeyond(m_received.size());
    });
    // A reply that gives up unpacking a body that swells past Qt's own bound reports its error and never finishes.
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply] {
        QMetaObject::invokeMethod(
            this,
            [this, reply] {
                if (reply != m_reply || reply->isFinished() || m_brokenOff)
                    return;
                // An answer with an error status is still coming to its end, whenever a busy machine delivers it.
                if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
                    return;
                qDebug("[SignedClient] %s broken off: its reply stopped unfinished", m_request.method.constData());
                m_brokenOff = true;
                reply->disconnect(this);
                onFinished(reply);
            },
            Qt::QueuedConnection);
    });
}

HeaderList SignedCall::headers(const SignInCredentials &credentials, const QByteArray &method, const QString &path,
                               const QByteArray &body)
{
    const bool isGet = method == "GET";
    const QByteArray freshKey = HmacSignatureHelper::newGuidN().toLatin1();
    HeaderList headers;
    if (m_attempt == Attempt::Refresh) {
        if (m_policy.refreshCarriesSigningSet)
            headers = m_signingSet;
        if (m_policy.unsignedCarriesIdempotencyKey)
            headers.append({"Idempotency-Key", freshKey});
        headers.append({"X-DeviceId", deviceId()});
    } else if (m_request.signing == ServiceRequest::Signing::Unsigned || (isGet && credentials.accessToken.isEmpty())) {
        if (m_policy.unsignedCarriesIdempotencyKey || isGet)
            headers.append({"Idempotency-Key", freshKey});
        if (m_policy.unsignedCarriesPlatform)
            headers.append({"X-Platform", QByteArray::number(int(PubValue::platform()))});
        if (m_policy.deviceIdOnEveryRequest)
            headers.append({"X-DeviceId", deviceId()});
    } else {
        headers = HmacSignatureHelper::buildHeaders(QString::fromLatin1(method), path, body, credentials.apiKey,
                                                    credentials.apiSecret, credentials.accessToken);
        m_signingSet = headers;
        const bool keepKey = !isGet && m_policy.replayKeepsIdempotencyKey;
        headers.append({"Idempotency-Key", keepKey ? m_idempotencyKey : freshKey});
    }
    // One value for a name: this one replaces the plainer type of the signing set.
    headers.append({"Content-Type", JsonContent});
    headers.append({"X-Master", QByteArray("20")});
    return headers;
}

QByteArray SignedCall::refreshBody(const SignInCredentials &credentials)
{
    const auto text = [](const std::optional<QString> &value) { return value ? QJsonValue(*value) : QJsonValue(); };
    return QJsonDocument(QJsonObject{
                             {u"userId"_s, text(credentials.userId)},
                             {u"refreshToken"_s, text(credentials.refreshToken)},
                             {u"deviceId"_s, QString::fromUtf8(deviceId())},
                         })
        .toJson(QJsonDocument::Compact);
}

void SignedCall::onFinished(QNetworkReply *reply)
{
    if (m_ended || reply != m_reply)
        return;
    // A reply that was broken off counts as none, whatever its status.
    const QVariant status = m_brokenOff ? QVariant() : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool transportFailed = m_brokenOff || !status.isValid() || isTransportError(reply->error());
    m_insecure = transportFailed && isSecurityError(reply->error());
    if (transportFailed)
        qDebug("[SignedClient] %s failed in transport: %d", m_request.method.constData(), int(reply->error()));
    const QByteArray body = transportFailed ? QByteArray() : std::exchange(m_received, {}) + reply->readAll();
    m_received.clear();
    dropReply();
    if (m_attempt == Attempt::Refresh)
        onRefreshReply(status.toInt(), transportFailed, body);
    else
        onRequestReply(status.toInt(), transportFailed, body);
}

void SignedCall::onRequestReply(int status, bool transportFailed, const QByteArray &body)
{
    if (status == 401 && mayRefresh()) {
        const bool hasToken = SignInCredentials::stored().refreshToken.has_value();
        if (hasToken || !m_policy.refreshNeedsStoredToken) {
            ++m_refreshes;
            send(Attempt::Refresh);
            return;
        }
    }
    if (transportFailed)
        finish({.insecure = m_insecure});
    else
        finish({ServiceReply::Outcome::Replied, status, body});
}

void SignedCall::onRefreshReply(int status, bool transportFailed, const QByteArray &body)
{
    using enum ServiceReply::Outcome;
    if (transportFailed) {
        finish({.outcome = TransportFailed, .insecure = m_insecure});
        return;
    }
    if (status == 401) {
        finish({m_policy.refusedRefresh == SenderPolicy::RefusedRefresh::Verify ? VerificationNeeded : RefreshFailed,
                status});
        return;
    }
    // Checked whole before anything is stored: a short reply leaves the old tokens as they were.
    const auto changes = status >= 200 && status < 300
        ? SignInCredentials::fromRefresh(QJsonDocument::fromJson(body).object(), m_policy.refreshRequires,
                                         m_policy.refreshStoresUserId)
        : std::nullopt;
    if (!changes) {
        finish({RefreshFailed, status});
        return;
    }
    try {
        PubValue::updateSecureValues(*changes);
    } catch (const Failure &failure) {
        qWarning("[SignedClient] tokens not stored: %s", qPrintable(failure.message()));
        finish({RefreshFailed, status});
        return;
    }
    send(Attempt::Replay);
}

bool SignedCall::mayRefresh() const
{
    return m_request.mayRefresh && m_request.signing == ServiceRequest::Signing::Signed
        && (!m_policy.refreshesPerRequest || m_refreshes < *m_policy.refreshesPerRequest);
}

void SignedCall::dropReply()
{
    if (QNetworkReply *reply = m_reply.get()) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void SignedCall::finish(ServiceReply reply)
{
    dropReply();
    // The application is the context, so that the handler may destroy this call's client.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [call = QPointer(this), reply = std::move(reply)] {
            if (!call || std::exchange(call->m_ended, true))
                return;
            const Handler handler = std::move(call->m_handler);
            call->deleteLater();
            handler(reply);
        },
        Qt::QueuedConnection);
}
