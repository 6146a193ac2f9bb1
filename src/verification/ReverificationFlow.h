#pragma once

#include "OtpCountdown.h"
#include "SmsCodeCapture.h"
#include "service/SignedClient.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Proves the signed-in user again by a one-time code after the service refused a token refresh, then lets the owner
// repeat the refused work. The home screen and the editor run the same flow; they differ in texts and toast times.
class ReverificationFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Owner owner READ owner WRITE setOwner NOTIFY ownerChanged)
    // The owner's signing set: the code request and the verification carry it as it stands.
    Q_PROPERTY(QObject *signingSet READ signingSet WRITE setSigningSet NOTIFY signingSetChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY openChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool resendOffered READ resendOffered NOTIFY stateChanged)
    Q_PROPERTY(QString timerText READ timerText NOTIFY stateChanged)
    // Milliseconds between countdown ticks; 0 leaves the ticks to whoever calls tick().
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval NOTIFY tickIntervalChanged)

public:
    enum class Owner { Home, Editor };
    Q_ENUM(Owner)

    explicit ReverificationFlow(QObject *parent = nullptr);
    ~ReverificationFlow() override;

    Owner owner() const { return m_owner; }
    void setOwner(Owner owner);
    QObject *signingSet() const { return m_signingSet; }
    void setSigningSet(QObject *set);
    bool isOpen() const { return m_open; }
    QString phone() const { return m_phone; }
    QString code() const { return m_code; }
    // The first four digits, Persian and Arabic-Indic ones as ASCII.
    void setCode(const QString &text);
    bool submitEnabled() const { return m_submitEnabled; }
    bool resendOffered() const { return m_resendOffered; }
    QString timerText() const;
    int tickInterval() const { return m_countdown.interval(); }
    void setTickInterval(int ms);

    // Opens the sheet and starts the first code cycle; nothing while one is open.
    Q_INVOKABLE void start();
    // The sheet's slide-in has ended.
    Q_INVOKABLE void sheetOpened();
    // The sheet begins to close, whatever closed it: everything of the flow stops.
    Q_INVOKABLE void sheetClosing();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void resend();
    Q_INVOKABLE void tick();

Q_SIGNALS:
    void ownerChanged();
    void signingSetChanged();
    void openChanged();
    void codeChanged();
    void stateChanged();
    void tickIntervalChanged();
    void toast(const QString &text, int seconds);
    void focusCode();
    void dismissSheet();
    // The new key material is stored: the owner repeats what was refused.
    void verified();
    // The sheet was closed before a code was verified: the refused work is given up.
    void abandoned();

private:
    enum class Sent { CodeRequest, Verification };

    void startCycle();
    void endCapture(bool clearPending);
    void applyPendingOtp();
    void restartCountdown();
    void stopCountdown();
    void offerResend();
    void send(Sent what, const QJsonObject &body);
    void onReply(Sent what, const ServiceReply &reply);
    void requestCodeFocus();
    void close();
    QString text(const char *home, const char *editor) const;
    int toastSeconds() const { return m_owner == Owner::Home ? 2 : 1; }

    Owner m_owner = Owner::Home;
    std::unique_ptr<SignedClient> m_client;
    QPointer<SigningSet> m_signingSet;
    QList<ServiceCall> m_calls;
    OtpCountdown m_countdown{[this] { tick(); }};

    bool m_open = false;
    QString m_phone;
    QString m_code;
    bool m_submitEnabled = false;
    bool m_resendOffered = false;

    SmsCodeCapture m_capture;
    bool m_requestReady = false;
    bool m_verifySent = false;
};
