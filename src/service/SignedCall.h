#pragma once

#include "service/HmacSignatureHelper.h"
#include "service/HttpExchange.h"
#include "service/SenderPolicy.h"
#include "service/ServiceRequest.h"
#include "service/SigningSet.h"

#include <QObject>
#include <QPointer>
#include <functional>

struct SignInCredentials;

// One request with its token refresh and replay. Lives under its client and removes itself when it ends.
class SignedCall : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const ServiceReply &)>;

    SignedCall(const SenderPolicy &policy, SigningSet *signingSet, ServiceRequest request, Handler handler,
               QObject *parent);

    void start();
    // Nothing is reported afterwards.
    void cancel();
    bool isRunning() const { return !m_ended; }

private:
    enum class Attempt { First, Refresh, Replay };

    void send(Attempt attempt);
    HeaderList headers(const SignInCredentials &credentials, const QByteArray &method, const QString &path,
                       const QByteArray &body);
    static QByteArray refreshBody(const SignInCredentials &credentials);
    void onFinished(const HttpExchange::Result &result);
    void onRequestReply(int status, bool transportFailed, const QByteArray &body);
    void onRefreshReply(int status, bool transportFailed, const QByteArray &body);
    bool mayRefresh() const;
    void dropExchange();
    void finish(ServiceReply reply);

    const SenderPolicy &m_policy;
    QPointer<SigningSet> m_signingSet;
    ServiceRequest m_request;
    Handler m_handler;
    QByteArray m_idempotencyKey;
    HttpExchange *m_exchange = nullptr;
    Attempt m_attempt = Attempt::First;
    int m_refreshes = 0;
    bool m_ended = false;
    // Whether the last transport failure was one of security.
    bool m_insecure = false;
};
