#pragma once

#include "service/HmacSignatureHelper.h"
#include "service/SenderPolicy.h"
#include "service/ServiceRequest.h"
#include "service/SigningSet.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QNetworkReply;

struct SignInCredentials;

// One request with its token refresh and replay, each sent through the thread's network manager. Lives under its
// client and removes itself when it ends. Its deadline counts from the first attempt, for the whole call.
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
    void watch(QNetworkReply *reply, qint64 limit);
    void breakOff(QNetworkReply *reply, const char *why);
    void onFinished(QNetworkReply *reply);
    void onRequestReply(int status, bool transportFailed, const QByteArray &body);
    void onRefreshReply(int status, bool transportFailed, const QByteArray &body);
    bool mayRefresh() const;
    void dropReply();
    void finish(ServiceReply reply);

    const SenderPolicy &m_policy;
    QPointer<SigningSet> m_signingSet;
    ServiceRequest m_request;
    Handler m_handler;
    QByteArray m_idempotencyKey;
    QPointer<QNetworkReply> m_reply;
    // What the current reply has delivered so far, and its status as soon as its head came.
    QByteArray m_received;
    int m_status = 0;
    bool m_brokenOff = false;
    QTimer m_deadline;
    Attempt m_attempt = Attempt::First;
    int m_refreshes = 0;
    bool m_ended = false;
    // The last transport failure: whether it was one of security, and Qt's text for it.
    bool m_insecure = false;
    QString m_error;
};
