/*
 * Runs one round of listening for a code by SMS. start() connects to the retriever, its first sign
 * of listening or failing triggers requestCode(), and a code found in a message waits in m_pending
 * until the owner takes it. m_active gates the handlers and m_requestSent keeps the request to one
 * a round; end() resets both.
 */
#include "SmsCodeCapture.h"

#include "OtpDigits.h"
#include "platform/Platform.h"
#include "platform/SmsRetriever.h"

#include <QDebug>

SmsCodeCapture::SmsCodeCapture(QObject *parent)
    : QObject(parent)
{
}

SmsCodeCapture::~SmsCodeCapture()
{
    end(true);
}

void SmsCodeCapture::start()
{
    // Drops a code still held from the round before, so that it can't answer the new request.
    end(true);
    m_active = true;

    SmsRetriever *sms = Platform::instance().smsRetriever();
    if (sms) {
        m_sms = sms;
        // A listener may still run in the emission that ended the round.
        const auto whileActive = [this](auto step) {
            return [this, step](auto &&...) {
                if (m_active)
                    step();
            };
        };
        m_listeners = {
            connect(sms, &SmsRetriever::started, this, whileActive([this] { requestCodeOnce(); })),
            connect(sms, &SmsRetriever::error, this, whileActive([this] { requestCodeOnce(); })),
            connect(sms, &SmsRetriever::message, this,
                    [this](const QString &message) {
                        if (m_active && hold(message))
                            Q_EMIT codeCaptured();
                    }),
            connect(sms, &SmsRetriever::timeout, this, whileActive([this] { end(false); })),
            connect(sms, &SmsRetriever::stopped, this,
                    [](const QString &message) { qDebug().noquote() << "[TAVRIN OTP] Retriever stopped:" << message; }),
        };
        if (sms->start())
            return;
    }
    // Reached without a retriever or when its start() returned false; if a signal already made the
    // request, m_requestSent turns this into nothing.
    requestCodeOnce();
}

void SmsCodeCapture::end(bool clearPending)
{
    for (const auto &listener : std::as_const(m_listeners))
        disconnect(listener);
    m_listeners.clear();
    // m_sms is emptied before stop() runs, so an end() called from within can't stop the retriever
    // twice.
    if (m_sms)
        std::exchange(m_sms, nullptr)->stop();
    m_active = false;
    m_requestSent = false;
    if (clearPending)
        m_pending.reset();
}

bool SmsCodeCapture::hold(const QString &message)
{
    const auto code = OtpDigits::extract(message);
    if (!code)
        return false;
    m_pending = code;
    return true;
}

void SmsCodeCapture::requestCodeOnce()
{
    if (!m_active || m_requestSent)
        return;
    m_requestSent = true;
    Q_EMIT requestCode();
}
