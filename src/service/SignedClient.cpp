/*
 * Starts each request as a SignedCall belonging to the client and hands out a guarded handle,
 * which does nothing once that call is deleted.
 */
#include "service/SignedClient.h"

#include "service/SignedCall.h"

ServiceCall::ServiceCall(SignedCall *call)
    : m_call(call)
{
}

void ServiceCall::cancel() const
{
    if (auto *call = qobject_cast<SignedCall *>(m_call.get()))
        call->cancel();
}

bool ServiceCall::isRunning() const
{
    const auto *call = qobject_cast<SignedCall *>(m_call.get());
    return call && call->isRunning();
}

SignedClient::SignedClient(SenderPolicy policy, QObject *parent)
    : QObject(parent)
    , m_policy(std::move(policy))
{
}

SignedClient::~SignedClient()
{
    cancelAll();
}

ServiceCall SignedClient::send(ServiceRequest request, Handler handler)
{
    auto *call = new SignedCall(m_policy, signingSet(), std::move(request), std::move(handler), this);
    call->start();
    return ServiceCall(call);
}

void SignedClient::cancelAll()
{
    // findChildren returns a list of its own, so a call that leaves the client while being
    // cancelled cannot upset the loop.
    for (SignedCall *call : findChildren<SignedCall *>(Qt::FindDirectChildrenOnly))
        call->cancel();
}
