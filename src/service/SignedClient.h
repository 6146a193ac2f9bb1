#pragma once

#include "service/SenderPolicy.h"
#include "service/ServiceRequest.h"
#include "service/SigningSet.h"

#include <QObject>
#include <QPointer>
#include <functional>

class SignedCall;

// A request under way. Cancelling is allowed at any time, also after the end or after the client is gone.
class ServiceCall
{
public:
    ServiceCall() = default;

    void cancel() const;
    bool isRunning() const;

private:
    friend class SignedClient;
    explicit ServiceCall(SignedCall *call);

    QPointer<QObject> m_call;
};

// Sends requests to the service, signed with the stored credentials, and refreshes the access token on a 401 by its
// sender's policy. Whoever owns the client owns its requests: destroying it cancels them.
class SignedClient : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const ServiceReply &)>;

    explicit SignedClient(SenderPolicy policy, QObject *parent = nullptr);
    ~SignedClient() override;

    // The handler runs once, from the event loop and never inside send(), unless the call is cancelled first.
    ServiceCall send(ServiceRequest request, Handler handler);
    void cancelAll();

    const SenderPolicy &policy() const { return m_policy; }

    // The set that this client's signed requests with a body leave behind, and that its refreshes and code requests
    // carry: its own, unless the screen shares one among its senders.
    SigningSet *signingSet() { return m_sharedSet ? m_sharedSet.get() : &m_ownSet; }
    void shareSigningSet(SigningSet *set) { m_sharedSet = set; }

private:
    SenderPolicy m_policy;
    SigningSet m_ownSet;
    QPointer<SigningSet> m_sharedSet;
};
