#pragma once

#include "service/SignedClient.h"
#include "verification/OtpCountdown.h"
#include "verification/SmsCodeCapture.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The sign-in screen's logic: the phone and code checks, the code request with SMS capture, the verification, the
// countdown, resending and changing the number. The form only shows what it decides.
class LoginController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool otpMode READ otpMode NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool requestLoading READ requestLoading NOTIFY stateChanged)
    Q_PROPERTY(bool phoneFading READ phoneFading NOTIFY stateChanged)
    Q_PROPERTY(bool resendReady READ resendReady NOTIFY stateChanged)
    Q_PROPERTY(bool mobileEnabled READ mobileEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString submitAction READ submitAction NOTIFY stateChanged)
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile NOTIFY mobileChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QString mobilePrompt READ mobilePrompt NOTIFY promptChanged)
    Q_PROPERTY(QString codePrompt READ codePrompt NOTIFY promptChanged)
    Q_PROPERTY(bool autoFocusCode READ autoFocusCode CONSTANT)
    // Milliseconds between countdown ticks; 0 leaves the ticks to whoever calls tick().
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval NOTIFY tickIntervalChanged)

public:
    static constexpr int MobileLength = 11;

    explicit LoginController(QObject *parent = nullptr);
    ~LoginController() override;

    bool otpMode() const { return m_otpMode; }
    bool busy() const { return m_busy; }
    bool requestLoading() const { return m_requestLoading; }
    bool phoneFading() const { return m_phoneFading; }
    bool resendReady() const { return m_resendReady; }
    bool mobileEnabled() const { return m_mobileEnabled; }
    QString submitAction() const { return m_verifyAction ? QStringLiteral("verifyCode") : QStringLiteral("getCode"); }
    QString mobile() const { return m_mobile; }
    // Keeps the digits only, Persian and Arabic-Indic ones as ASCII, at most eleven.
    void setMobile(const QString &text);
    QString code() const { return m_code; }
    void setCode(const QString &text);
    QString countdown() const;
    QString mobilePrompt() const { return m_mobilePrompt; }
    QString codePrompt() const { return m_codePrompt; }
    bool autoFocusCode() const;
    int tickInterval() const { return m_countdown.interval(); }
    void setTickInterval(int ms);

    // The submit button, Enter in either input, a resend and a code read from an SMS.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void resend();
    Q_INVOKABLE void changePhone();
    // The form's fade-out of the phone stage has ended.
    Q_INVOKABLE void phoneFadeFinished();
    Q_INVOKABLE void tick();

Q_SIGNALS:
    void stateChanged();
    void mobileChanged();
    void codeChanged();
    void countdownChanged();
    void promptChanged();
    void tickIntervalChanged();
    void toast(const QString &text);
    void focusMobile();
    void focusCode();
    void blurCode();
    // The code stage opens, or the phone stage comes back, with its items whole at once.
    void fadeOutPhone();
    // The phone stage is back: what faded out shows whole again at once.
    void showPhone();
    void startScreen();

private:
    enum class Sent { None, CodeRequest, Verification };

    void setBusy(bool busy);
    void setStage(bool otp);
    void startOtpRequestFlow();
    void endCapture(bool clearPending);
    void applyPendingOtp();
    void send(Sent what, const QJsonObject &body);
    void onOtpRequested(int status);
    void onVerified(const QByteArray &body);
    void onOtpRejected(const QString &message);
    void restartCountdown();
    void stopCountdown();
    void requestCodeFocus();
    void changed() { Q_EMIT stateChanged(); }

    SignedClient m_client;
    ServiceCall m_call;
    OtpCountdown m_countdown{[this] { tick(); }};

    bool m_otpMode = false;
    bool m_busy = false;
    bool m_requestLoading = false;
    bool m_phoneFading = false;
    std::optional<int> m_afterFade;
    bool m_resendReady = false;
    bool m_mobileEnabled = true;
    bool m_verifyAction = false;
    QString m_mobile;
    QString m_code;
    QString m_mobilePrompt;
    QString m_codePrompt;

    SmsCodeCapture m_capture;
    bool m_verifySent = false;
};
