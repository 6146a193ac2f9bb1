#pragma once

#include "platform/SmsRetriever.h"

// The SMS retriever of the simulated Android phone.
class SimulatedSms : public SmsRetriever
{
public:
    enum class StartAnswer { Started, Error, Refused };

    bool start() override;
    void stop() override;
    QStringList getAppHashes() const override;

    bool isListening() const { return m_listening; }
    // An SMS arrives. It is lost when nobody listens.
    void receive(const QString &text);

    StartAnswer startAnswer = StartAnswer::Started;

private:
    bool m_listening = false;
};
