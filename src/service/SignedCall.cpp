#include "service/SignedCall.h"

#include "core/Guarded.h"
#include "service/HmacSignatureHelper.h"
#include "service/SignInCredentials.h"
#include "service/SigningError.h"
#include "state/PubValue.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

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
    send(Attempt::First);
}

void SignedCall::cancel()
{
    if (std::exchange(m_ended, true))
        return;
    m_handler = nullptr;
    dropExchange();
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
    if (PubValue::baseURL.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        qWarning("[SignedClient] no usable service address");
        finish({});
        return;
    }

    // Read now, so that a replay is signed with the tokens of the refresh before it.
    const SignInCredentials credentials = SignInCredentials::stored();
    const QByteArray method = refresh ? "POST" : m_request.method;
    const QByteArray body = refresh ? refreshBody(credentials) : m_request.body;

    const int divisor = std::max(1, ServiceRequest::timeDivisor);
    HttpExchange::Request request{
        .url = url,
        .method = method,
        .headers = headers(credentials, method, path, body),
        .body = method == "GET" ? QByteArray() : body,
        .replyLimit = refresh ? ServiceRequest::ReplyLimit : m_request.replyLimit,
        .silenceLimit = (refresh ? ServiceRequest::SilenceLimit : m_request.silenceLimit) / divisor,
        .deadline = (refresh ? ServiceRequest::Deadline : m_request.deadline) / divisor,
        .connectWait = HttpExchange::ConnectWait / divisor,
    };
    // The exchange tells from the event loop, so that whoever is told may destroy the client.
    m_exchange = new HttpExchange(
        std::move(request), [this](const HttpExchange::Result &result) { onFinished(result); }, this);
}

HeaderList SignedCall::headers(const SignInCredentials &credentials, const QByteArray &method, const QString &path,
                               const QByteArray &body)
{
    const bool isGet = method == "GET";
    const QByteArray freshKey = HmacSignatureHelper::newGuidN().toLatin1();
    HeaderList headers;
    const HeaderList set = m_signingSet ? m_signingSet->headers() : HeaderList();
    if (m_attempt == Attempt::Refresh) {
        if (m_policy.refreshCarriesSigningSet)
            headers = set;
        if (m_policy.unsignedCarriesIdempotencyKey)
            headers.append({"Idempotency-Key", freshKey});
        headers.append({"X-DeviceId", deviceId()});
    } else if (m_request.signing != ServiceRequest::Signing::Signed || (isGet && credentials.accessToken.isEmpty())) {
        if (m_request.signing == ServiceRequest::Signing::CarriesSet)
            headers = set;
        if (m_policy.unsignedCarriesIdempotencyKey || isGet)
            headers.append({"Idempotency-Key", freshKey});
        if (m_policy.unsignedCarriesPlatform)
            headers.append({"X-Platform", QByteArray::number(int(PubValue::platform()))});
        if (m_policy.deviceIdOnEveryRequest)
            headers.append({"X-DeviceId", deviceId()});
    } else {
        headers = HmacSignatureHelper::buildHeaders(QString::fromLatin1(method), path, body, credentials.apiKey,
                                                    credentials.apiSecret, credentials.accessToken);
        // The screen's later refreshes and code requests carry what it signed last for a POST or PUT.
        if ((method == "POST" || method == "PUT") && m_signingSet)
            m_signingSet->keep(headers);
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

void SignedCall::onFinished(const HttpExchange::Result &result)
{
    dropExchange();
    if (m_ended)
        return;
    if (!result.answered)
        qDebug("[SignedClient] %s failed in transport", m_request.method.constData());
    m_insecure = result.insecure;
    if (m_attempt == Attempt::Refresh)
        onRefreshReply(result.status, !result.answered, result.body);
    else
        onRequestReply(result.status, !result.answered, result.body);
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

void SignedCall::dropExchange()
{
    if (HttpExchange *exchange = std::exchange(m_exchange, nullptr))
        exchange->deleteLater();
}

void SignedCall::finish(ServiceReply reply)
{
    dropExchange();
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
