/*
 * Answers start() from a preset value, and the listening flag that start() sets decides whether
 * receive() and stop() emit anything.
 */
#include "platform/simulated/SimulatedSms.h"

#include <QTimer>

using namespace Qt::StringLiterals;

bool SimulatedSms::start()
{
    if (startAnswer == StartAnswer::Refused)
        return false;
    m_listening = startAnswer == StartAnswer::Started;
    // Emits from the event loop, after start() has returned; startAnswer is read again at that
    // point.
    QTimer::singleShot(0, this, [this] {
        if (startAnswer == StartAnswer::Started)
            Q_EMIT started();
        else
            Q_EMIT error(u"unavailable"_s);
    });
    return true;
}

void SimulatedSms::stop()
{
    if (std::exchange(m_listening, false))
        Q_EMIT stopped(u"stopped by request"_s);
}

QStringList SimulatedSms::getAppHashes() const
{
    return {u"SimulatedAA"_s};
}

void SimulatedSms::receive(const QString &text)
{
    if (m_listening)
        Q_EMIT message(text);
}
