#include "LoginController.h"

#include "core/Failure.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "service/SignInCredentials.h"
#include "state/PubValue.h"
#include "verification/OtpDigits.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

const QString RequestPath = u"/auth/request-otp"_s;
const QString VerifyPath = u"/auth/verify-otp"_s;

} // namespace

LoginController::LoginController(QObject *parent)
    : QObject(parent)
    , m_client(SenderPolicy::signIn())
{
    connect(&m_capture, &SmsCodeCapture::requestCode, this, [this] {
        send(Sent::CodeRequest, {{u"phoneOrEmail"_s, m_mobile}});
    });
    connect(&m_capture, &SmsCodeCapture::codeCaptured, this, &LoginController::applyPendingOtp);
}

LoginController::~LoginController()
{
    endCapture(true);
    m_countdown.stop();
    m_call.cancel();
}

void LoginController::setMobile(const QString &text)
{
    const QString digits = OtpDigits::normalize(text).left(MobileLength);
    // Told every time, so that the input drops what it showed besides the digits.
    m_mobile = digits;
    Q_EMIT mobileChanged();
}

void LoginController::setCode(const QString &text)
{
    const QString digits = OtpDigits::normalize(text).left(OtpDigits::Length);
    if (digits == m_code)
        return;
    m_code = digits;
    Q_EMIT codeChanged();
}

QString LoginController::countdown() const
{
    return OtpDigits::clock(m_countdown.seconds());
}

bool LoginController::autoFocusCode() const
{
    return !Platform::instance().isIOS();
}

void LoginController::setTickInterval(int ms)
{
    if (m_countdown.setInterval(ms))
        Q_EMIT tickIntervalChanged();
}

void LoginController::submit()
{
    if (m_busy)
        return;
    if (m_mobile.isEmpty()) {
        m_mobilePrompt = I18n::t(u"login.prompt.mobileRequired"_s);
        Q_EMIT promptChanged();
        Q_EMIT focusMobile();
        return;
    }
    if (m_mobile.size() < MobileLength) {
        Q_EMIT focusMobile();
        Q_EMIT toast(I18n::t(u"login.error.mobileInvalid"_s));
        return;
    }
    if (m_verifyAction && m_code.isEmpty()) {
        m_codePrompt = I18n::t(u"login.prompt.codeRequired"_s);
        Q_EMIT promptChanged();
        requestCodeFocus();
        return;
    }
    if (m_verifyAction && m_code.size() != OtpDigits::Length) {
        requestCodeFocus();
        Q_EMIT toast(I18n::t(u"login.error.codeInvalid"_s));
        return;
    }
    if (!Platform::instance().isReachable()) {
        Q_EMIT toast(I18n::t(u"login.error.network"_s));
        return;
    }

    setBusy(true);
    if (!m_verifyAction) {
        m_mobileEnabled = false;
        if (!m_otpMode) {
            m_phoneFading = true;
            m_requestLoading = true;
            Q_EMIT fadeOutPhone();
        }
        changed();
        try {
            PubValue::setSecureValue(SignInCredentials::UserPhone, m_mobile);
        } catch (const Failure &failure) {
            qDebug().noquote() << "[LoginScreen] phone not stored:" << failure.message();
        }
        startOtpRequestFlow();
        return;
    }
    if (m_verifySent)
        return;
    m_verifySent = true;
    endCapture(false);
    send(Sent::Verification,
         {
             {u"phoneOrEmail"_s, m_mobile},
             {u"code"_s, m_code},
             {u"deviceId"_s, Platform::instance().deviceId()},
             {u"deviceInfo"_s, Platform::instance().deviceModel()},
             {u"reprovision"_s, true},
         });
}

void LoginController::resend()
{
    if (!m_otpMode || m_countdown.seconds() > 0 || m_busy)
        return;
    stopCountdown();
    endCapture(true);
    m_verifySent = false;
    setCode(QString());
    m_verifyAction = false;
    m_resendReady = false;
    changed();
    submit();
    if (!m_busy) {
        // A check refused it and nothing went out.
        m_verifyAction = true;
        m_resendReady = true;
        changed();
    }
}

void LoginController::changePhone()
{
    if (m_busy)
        return;
    m_call.cancel();
    stopCountdown();
    endCapture(true);
    m_verifySent = false;
    m_countdown.setSeconds(OtpDigits::Countdown);
    Q_EMIT countdownChanged();
    setCode(QString());
    m_verifyAction = false;
    m_mobileEnabled = true;
    setStage(false);
    setBusy(false);
    Q_EMIT focusMobile();
}

void LoginController::phoneFadeFinished()
{
    if (!m_phoneFading)
        return;
    m_phoneFading = false;
    changed();
    if (const auto status = std::exchange(m_afterFade, std::nullopt))
        onOtpRequested(*status);
}

void LoginController::tick()
{
    if (!m_countdown.step())
        return;
    if (m_countdown.seconds() > 0) {
        Q_EMIT countdownChanged();
        return;
    }
    endCapture(true);
    m_countdown.setSeconds(0);
    stopCountdown();
    Q_EMIT countdownChanged();
    m_resendReady = true;
    changed();
}

void LoginController::setBusy(bool busy)
{
    m_busy = busy;
    if (!busy)
        m_requestLoading = false;
    changed();
}

void LoginController::setStage(bool otp)
{
    m_otpMode = otp;
    m_phoneFading = false;
    m_afterFade.reset();
    m_requestLoading = false;
    changed();
    if (!otp)
        Q_EMIT showPhone();
}

void LoginController::startOtpRequestFlow()
{
    m_verifySent = false;
    m_capture.start();
}

void LoginController::endCapture(bool clearPending)
{
    m_capture.end(clearPending);
}

void LoginController::applyPendingOtp()
{
    const auto &pending = m_capture.pending();
    if (!pending)
        return;
    setCode(*pending);
    if (!m_otpMode || !m_verifyAction)
        return;
    Q_EMIT blurCode();
    setBusy(false);
    endCapture(true);
    submit();
}

void LoginController::send(Sent what, const QJsonObject &body)
{
    m_call.cancel();
    const QString path = what == Sent::CodeRequest ? RequestPath : VerifyPath;
    qDebug().noquote() << ">> Sending POST Metod =>" << PubValue::baseURL + path;
    ServiceRequest request{
        .method = "POST",
        .path = path,
        .body = QJsonDocument(body).toJson(QJsonDocument::Compact),
        .signing = ServiceRequest::Signing::Unsigned,
        .mayRefresh = false,
    };
    m_call = m_client.send(std::move(request), [this, what](const ServiceReply &reply) {
        const bool answered = reply.outcome == ServiceReply::Outcome::Replied;
        if (answered)
            qDebug() << "[HTTP Status]" << reply.status;
        else
            qDebug("[IOError] no answer from the service");
        if (what == Sent::CodeRequest)
            onOtpRequested(answered ? reply.status : 0);
        else if (!answered)
            onOtpRejected(I18n::t(u"login.error.network"_s));
        else if (reply.status == 200)
            onVerified(reply.body);
        else
            onOtpRejected(I18n::t(u"login.error.invalidOtp"_s));
    });
}

void LoginController::onOtpRequested(int status)
{
    m_requestLoading = false;
    if (status == 200 && m_phoneFading) {
        m_afterFade = status;
        changed();
        return;
    }
    if (status != 200) {
        endCapture(true);
        m_verifySent = false;
        m_mobileEnabled = !m_otpMode;
        m_verifyAction = m_otpMode;
        if (!m_otpMode)
            setStage(false);
        setBusy(false);
        m_resendReady = m_countdown.seconds() <= 0;
        changed();
        Q_EMIT toast(I18n::t(u"login.error.server"_s));
        return;
    }
    const bool opensNow = !m_otpMode;
    stopCountdown();
    m_countdown.setSeconds(OtpDigits::Countdown);
    Q_EMIT countdownChanged();
    m_verifyAction = true;
    m_mobileEnabled = false;
    setStage(true);
    m_resendReady = false;
    setBusy(false);
    restartCountdown();
    if (m_capture.pending())
        applyPendingOtp();
    else if (opensNow)
        requestCodeFocus();
}

void LoginController::onVerified(const QByteArray &body)
{
    endCapture(true);
    // The key material is checked whole before any of it is stored, and the flag goes with it in the same write.
    QString refusal;
    switch (SignInCredentials::acceptVerification(body, {{SignInCredentials::VerifyLogin, u"True"_s}}, &refusal)) {
    case SignInCredentials::Acceptance::Stored:
        break;
    case SignInCredentials::Acceptance::Malformed:
        onOtpRejected(I18n::t(u"login.error.invalidOtp"_s));
        return;
    case SignInCredentials::Acceptance::Refused:
        // The code was right; a device that cannot keep it must not pass for a wrong code.
        onOtpRejected(I18n::t(refusal));
        return;
    }
    stopCountdown();
    Q_EMIT blurCode();
    Q_EMIT startScreen();
}

void LoginController::onOtpRejected(const QString &message)
{
    m_verifySent = false;
    setBusy(false);
    Q_EMIT toast(message);
}

void LoginController::restartCountdown()
{
    m_countdown.start();
}

void LoginController::stopCountdown()
{
    m_countdown.stop();
}

void LoginController::requestCodeFocus()
{
    if (autoFocusCode())
        Q_EMIT focusCode();
}
