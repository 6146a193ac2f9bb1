#include "service/SignedCall.h"

#include "core/Guarded.h"
#include "service/HmacSignatureHelper.h"
#include "service/SignInCredentials.h"
#include "service/SigningError.h"
#include "state/PubValue.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

const QByteArray JsonContent = "application/json; charset=utf-8";

// A body that answers before its status does: it names a fault of the signing, or it is a broken object.
bool speaksBeforeStatus(const QByteArray &body)
{
    if (!body.contains('{'))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    return error.error != QJsonParseError::NoError || SigningError::in(document.object()).has_value();
}

// Bytes that the network thread holds unread for a reply at most, so that a reply arrives no faster than it is
// taken and counted.
constexpr qint64 ReadAhead = 1024 * 1024;

// The system's proxy for every request, whatever the application's own setting and however Qt was built.
class SystemProxy : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override { return systemProxyForQuery(query); }
};

// One manager for each thread, shared by every call on it, so that its connections are kept and used again.
QNetworkAccessManager &network()
{
    static thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        QCoreApplication *application = QCoreApplication::instance();
        const bool main = application && application->thread() == QThread::currentThread();
        manager = new QNetworkAccessManager(main ? application : nullptr);
        if (!main)
            QObject::connect(QThread::currentThread(), &QThread::finished, manager, &QObject::deleteLater);
        manager->setProxyFactory(new SystemProxy);
    }
    return *manager;
}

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

// What makes a reply one that cannot be read whole within bounds, or nothing.
const char *unreadable(const QNetworkReply &reply)
{
    // The request asks for plain bytes; a packed body would swell past its count.
    const QByteArray coding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!coding.isEmpty() && coding != "identity")
        return "came packed";
    // Qt joins repeated fields with commas.
    QByteArrayList codings = reply.rawHeader("Transfer-Encoding").toLower().split(',');
    for (QByteArray &name : codings)
        name = name.trimmed();
    codings.removeAll(QByteArray());
    if (!codings.isEmpty() && codings != QByteArrayList{"chunked"})
        return "came in codings it cannot read";
    return nullptr;
}

QByteArray deviceId()
{
    const QString id = Platform::instance().deviceId();
    return id.isEmpty() ? "mobile-device" : id.toUtf8();
}

} // namespace

SignedCall::SignedCall(const SenderPolicy &policy, SigningSet *signingSet, ServiceRequest request, Handler handler,
                       QObject *parent)
    : QObject(parent)
    , m_policy(policy)
    , m_signingSet(signingSet)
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
    // One deadline for the call, whatever its attempts.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        qDebug("[SignedClient] %s %s: it passed its deadline", m_request.method.constData(),
               qPrintable(QUrl(m_request.path).path()));
        finish({.error = u"deadline passed"_s});
    });
    m_deadline.start(std::max(1, m_request.deadline / std::max(1, ServiceRequest::timeDivisor)));
    send(Attempt::First);
}

void SignedCall::cancel()
{
    if (std::exchange(m_ended, true))
        return;
    m_handler = nullptr;
    m_deadline.stop();
    dropReply();
    deleteLater();
}

void SignedCall::send(Attempt attempt)
{
    m_attempt = attempt;
    if (attempt == Attempt::Replay && m_request.beforeReplay)
        m_request.beforeReplay();
    const bool refresh = attempt == Attempt::Refresh;
    const QString path = refresh ? m_policy.refreshPath : m_request.path;
    const QUrl url(PubValue::baseURL + path, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (PubValue::baseURL.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != u"http" && scheme != u"https")) {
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
    // The read buffer's hold on a fast sender is what bounds a reply: kept to HTTP/1.1, where it is known to hold.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The service keeps no session in cookies: none is kept or sent, so no reply can make the client hold any.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    const int divisor = std::max(1, ServiceRequest::timeDivisor);
    request.setTransferTimeout(
        std::max(1, (refresh ? ServiceRequest::SilenceLimit : m_request.silenceLimit) / divisor));
    // Later values of a name replace earlier ones and move to the end.
    for (const auto &[name, value] : headers(credentials, method, path, body))
        request.setRawHeader(name, value);
    // Plain bytes: Qt then unpacks nothing, and the body's count is the count of what came.
    request.setRawHeader("Accept-Encoding", "identity");

    m_received.clear();
    m_status = 0;
    m_brokenOff = false;
    QNetworkReply *reply
        = method == "GET" ? network().get(request) : network().sendCustomRequest(request, method, body);
    m_reply = reply;
    watch(reply, refresh ? ServiceRequest::ReplyLimit : m_request.replyLimit);
}

void SignedCall::watch(QNetworkReply *reply, qint64 limit)
{
    reply->setReadBufferSize(ReadAhead);
    // Queued, so that whoever is told may destroy the client without deleting a reply inside its own signal.
    connect(
        reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); }, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, limit] {
        if (const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute); status.isValid())
            m_status = status.toInt();
        if (const char *why = unreadable(*reply))
            breakOff(reply, why);
        else if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limit)
            breakOff(reply, "passed its limit");
    });
    // An endless or huge reply is broken off as it comes, whether it states its length or not.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, limit] {
        m_received += reply->readAll();
        if (m_received.size() > limit)
            breakOff(reply, "passed its limit");
    });
}

void SignedCall::breakOff(QNetworkReply *reply, const char *why)
{
    if (reply != m_reply || m_brokenOff)
        return;
    qDebug("[SignedClient] %s %s: it %s", m_request.method.constData(), qPrintable(reply->url().path()), why);
    m_brokenOff = true;
    m_error = QString::fromLatin1(why);
    // Not inside the reply's own signal, where aborting confuses it; it is ended like a finished one.
    reply->disconnect(this);
    QMetaObject::invokeMethod(
        this, [this, reply] { onFinished(reply); }, Qt::QueuedConnection);
}

HeaderList SignedCall::headers(const SignInCredentials &credentials, const QByteArray &method, const QString &path,
                               const QByteArray &body)
{
    const bool isGet = method == "GET";
    const QByteArray freshKey = HmacSignatureHelper::newGuidN().toLatin1();
    HeaderList headers;
    const HeaderList set = m_signingSet ? m_signingSet->headers() : HeaderList();
    const bool refresh = m_attempt == Attempt::Refresh;
    const bool unsignedRequest = !refresh
        && (m_request.signing != ServiceRequest::Signing::Signed || (isGet && credentials.accessToken.isEmpty()));
    if (refresh) {
        if (m_policy.refreshCarriesSigningSet)
            headers = set;
        if (m_policy.unsignedCarriesIdempotencyKey)
            headers.append({"Idempotency-Key", freshKey});
    } else if (unsignedRequest) {
        if (m_request.signing == ServiceRequest::Signing::CarriesSet)
            headers = set;
        if (m_policy.unsignedCarriesIdempotencyKey || isGet)
            headers.append({"Idempotency-Key", freshKey});
    } else {
        headers = HmacSignatureHelper::buildHeaders(QString::fromLatin1(method), path, body, credentials.apiKey,
                                                    credentials.apiSecret, credentials.accessToken);
        // The screen's later refreshes and code requests carry what it signed last for a POST or PUT.
        if ((method == "POST" || method == "PUT") && m_signingSet)
            m_signingSet->keep(headers);
        const bool keepKey = !isGet && m_policy.replayKeepsIdempotencyKey;
        headers.append({"Idempotency-Key", keepKey ? m_idempotencyKey : freshKey});
    }
    // One value for a name, which takes the place of the last: this one replaces the plainer type of the signing set,
    // and the device added last puts the signed one's field at the end.
    headers.append({"Content-Type", JsonContent});
    if (refresh && !m_policy.deviceIdOnEveryRequest)
        headers.append({"X-DeviceId", deviceId()});
    headers.append({"X-Master", QByteArray("20")});
    if (m_policy.deviceIdOnEveryRequest)
        headers.append({"X-DeviceId", deviceId()});
    // The sign-in's edition comes last, after the two that every request carries.
    if (unsignedRequest && m_policy.unsignedCarriesPlatform)
        headers.append({"X-Platform", QByteArray::number(int(PubValue::platform()))});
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
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // What was left unread when it finished counts as well.
    m_received += reply->readAll();
    if (m_received.size() > (m_attempt == Attempt::Refresh ? ServiceRequest::ReplyLimit : m_request.replyLimit)) {
        m_brokenOff = true;
        m_error = u"passed its limit"_s;
    }
    const bool transportFailed = m_brokenOff || !status.isValid() || isTransportError(error);
    // A status that came stays with the failure: a 401 cut short still asks for a refresh.
    const int kept = status.isValid() ? status.toInt() : m_status;
    m_insecure = transportFailed && !m_brokenOff && isSecurityError(error);
    if (transportFailed && !m_brokenOff)
        m_error = reply->errorString();
    if (transportFailed)
        qDebug("[SignedClient] %s failed in transport: %d", m_request.method.constData(), int(error));
    const QByteArray body = transportFailed ? QByteArray() : std::exchange(m_received, {});
    m_received.clear();
    dropReply();
    if (m_attempt == Attempt::Refresh)
        onRefreshReply(kept, transportFailed, body);
    else
        onRequestReply(kept, transportFailed, body);
}

void SignedCall::onRequestReply(int status, bool transportFailed, const QByteArray &body)
{
    // A fresh token mends no clock and no key: refreshing for these would only ask again, and again.
    const bool bodyFirst = !transportFailed && m_policy.bodyBeforeStatus && speaksBeforeStatus(body);
    if (status == 401 && mayRefresh() && !bodyFirst) {
        const bool hasToken = SignInCredentials::stored().refreshToken.has_value();
        if (hasToken || !m_policy.refreshNeedsStoredToken) {
            ++m_refreshes;
            send(Attempt::Refresh);
            return;
        }
    }
    if (transportFailed)
        finish({.insecure = m_insecure, .error = m_error});
    else
        finish({ServiceReply::Outcome::Replied, status, body});
}

void SignedCall::onRefreshReply(int status, bool transportFailed, const QByteArray &body)
{
    using enum ServiceReply::Outcome;
    if (transportFailed) {
        finish({.outcome = TransportFailed, .insecure = m_insecure, .error = m_error});
        return;
    }
    if (m_policy.bodyBeforeStatus && speaksBeforeStatus(body)) {
        finish({Replied, status, body});
        return;
    }
    if (status == 401) {
        finish({m_policy.refusedRefresh == SenderPolicy::RefusedRefresh::Verify ? VerificationNeeded : RefreshFailed,
                status});
        return;
    }
    const bool accepted = m_policy.refreshNeeds200 ? status == 200 : status >= 200 && status < 300;
    if (!accepted) {
        finish({RefreshFailed, status});
        return;
    }
    const SignInCredentials::Refresh refreshed = SignInCredentials::fromRefresh(
        QJsonDocument::fromJson(body).object(), m_policy.refreshRequires, m_policy.refreshStoresUserId);
    QString refusal;
    if (!refreshed.changes.isEmpty()
        && !guarded(
            "SignedClient", [&] { PubValue::updateSecureValues(refreshed.changes); },
            [&](const QString &key) { refusal = key; })) {
        finish({.outcome = RefreshFailed, .status = status, .savingKey = refusal});
        return;
    }
    if (refreshed.complete)
        send(Attempt::Replay);
    else
        finish({RefreshFailed, status});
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
    m_deadline.stop();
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
