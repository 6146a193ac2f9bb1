#pragma once

#include <QObject>
#include <optional>
#include <utility>

class SmsRetriever;

// One round of reading the code from the service's SMS: it asks for the code once the retriever is listening (or
// cannot), and holds a code it read until the owner may use it. The sign-in form and re-verification share it.
class SmsCodeCapture : public QObject
{
    Q_OBJECT

public:
    explicit SmsCodeCapture(QObject *parent = nullptr);
    ~SmsCodeCapture() override;

    // Ends any round before and begins a new one; requestCode() follows at once when no retriever can listen.
    void start();
    // The retriever stops and its messages no longer count; a held code stays unless cleared.
    void end(bool clearPending);
    bool isActive() const { return m_active; }

    // Holds the code found in a message, whether or not a round is running.
    bool hold(const QString &message);
    const std::optional<QString> &pending() const { return m_pending; }
    std::optional<QString> takePending() { return std::exchange(m_pending, std::nullopt); }

Q_SIGNALS:
    // At most once a round.
    void requestCode();
    // A message of the running round held a code.
    void codeCaptured();

private:
    void requestCodeOnce();

    SmsRetriever *m_sms = nullptr;
    QList<QMetaObject::Connection> m_listeners;
    bool m_active = false;
    bool m_requestSent = false;
    std::optional<QString> m_pending;
};
