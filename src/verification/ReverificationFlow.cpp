/*
 * Takes the user through a new phone verification: ask for a code, get it from an SMS or from
 * typing, send it and report the outcome. start() opens the flow, begins the countdown and starts
 * the capture, whose requestCode signal sends the request. A captured code is submitted only after
 * that request was answered with 200, while a typed one goes through submit() without that wait.
 * Replies come back to onReply(), which closes the flow on an accepted code. m_open shuts out late
 * replies, and m_verifySent holds back a second submit.
 */
#include "ReverificationFlow.h"

#include "OtpDigits.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "service/SignInCredentials.h"
#include "service/SigningError.h"
#include "state/PubValue.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

const QString RequestPath = u"/auth/request-otp/"_s;
const QString VerifyPath = u"/auth/verify-otp/"_s;

SenderPolicy policyOf(ReverificationFlow::Owner owner)
{
    return owner == ReverificationFlow::Owner::Home ? SenderPolicy::home() : SenderPolicy::optimizationJob();
}

} // namespace

ReverificationFlow::ReverificationFlow(QObject *parent)
    : QObject(parent)
    , m_client(std::make_unique<SignedClient>(policyOf(m_owner)))
{
    connect(&m_capture, &SmsCodeCapture::requestCode, this, [this] {
        send(Sent::CodeRequest, {{u"phoneOrEmail"_s, m_phone}});
    });
    connect(&m_capture, &SmsCodeCapture::codeCaptured, this, &ReverificationFlow::applyPendingOtp);
}

ReverificationFlow::~ReverificationFlow()
{
    endCapture(true);
}

void ReverificationFlow::setOwner(Owner owner)
{
    if (owner == m_owner)
        return;
    m_owner = owner;
    m_client = std::make_unique<SignedClient>(policyOf(owner));
    // The new client is built from the policy alone, so the signing set is handed over again.
    m_client->shareSigningSet(m_signingSet);
    Q_EMIT ownerChanged();
}

void ReverificationFlow::setSigningSet(QObject *set)
{
    if (set == m_signingSet)
        return;
    // An object of another type becomes null here, and the client is given that null.
    m_signingSet = qobject_cast<SigningSet *>(set);
    m_client->shareSigningSet(m_signingSet);
    Q_EMIT signingSetChanged();
}

void ReverificationFlow::setCode(const QString &text)
{
    const QString digits = OtpDigits::normalize(text).left(OtpDigits::Length);
    // Told every time, so that the field drops what it showed besides the digits.
    m_code = digits;
    Q_EMIT codeChanged();
    // While a verification runs the text may still change, but the button stays off.
    if (!m_verifySent) {
        m_submitEnabled = m_code.size() == OtpDigits::Length;
        Q_EMIT stateChanged();
    }
}

QString ReverificationFlow::timerText() const
{
    return m_resendOffered ? text("projects.verify.resend", "newProject.resendOtp")
                           : OtpDigits::clock(m_countdown.seconds());
}

void ReverificationFlow::setTickInterval(int ms)
{
    if (m_countdown.setInterval(ms))
        Q_EMIT tickIntervalChanged();
}

void ReverificationFlow::start()
{
    if (m_open)
        return;
    // Set before the capture starts, since onReply() drops replies and applyPendingOtp() holds
    // codes back while the flow is closed.
    m_open = true;
    m_phone = PubValue::getSecureValue(SignInCredentials::UserPhone).value_or(QString());
    m_code.clear();
    m_submitEnabled = false;
    Q_EMIT openChanged();
    Q_EMIT codeChanged();
    restartCountdown();
    startCycle();
}

void ReverificationFlow::sheetOpened()
{
    requestCodeFocus();
}

void ReverificationFlow::sheetClosing()
{
    if (!m_open)
        return;
    close();
    Q_EMIT abandoned();
}

void ReverificationFlow::close()
{
    m_verifySent = false;
    endCapture(true);
    stopCountdown();
    // Cancelled so that no answer to this round reaches a later one: once the flow is open again,
    // the m_open check in onReply() could not tell them apart.
    for (const ServiceCall &call : std::as_const(m_calls))
        call.cancel();
    m_calls.clear();
    m_open = false;
    m_resendOffered = false;
    Q_EMIT openChanged();
    Q_EMIT stateChanged();
}

void ReverificationFlow::submit()
{
    if (!m_open || m_verifySent)
        return;
    // The code can be edited while a verification runs, and a refusal then enables the button
    // whatever the length, so the length is checked here again.
    if (m_code.size() != OtpDigits::Length) {
        requestCodeFocus();
        return;
    }
    m_verifySent = true;
    // This also clears m_requestReady, so a code that arrives by SMS from now on does not replace
    // the one being sent.
    endCapture(false);
    m_submitEnabled = false;
    Q_EMIT stateChanged();
    send(Sent::Verification,
         {
             {u"phoneOrEmail"_s, m_phone},
             {u"code"_s, m_code},
             {u"deviceId"_s, Platform::instance().deviceId()},
             {u"deviceInfo"_s, Platform::instance().deviceModel()},
             {u"reprovision"_s, true},
         });
}

void ReverificationFlow::resend()
{
    if (!m_open || !m_resendOffered)
        return;
    m_resendOffered = false;
    setCode(QString());
    m_submitEnabled = false;
    Q_EMIT stateChanged();
    requestCodeFocus();
    restartCountdown();
    startCycle();
}

void ReverificationFlow::tick()
{
    // Ticks after a stop change nothing. From 120 seconds, the 120th step reaches zero, ends the
    // capture and offers a new code.
    if (!m_countdown.step())
        return;
    if (m_countdown.seconds() <= 0) {
        endCapture(true);
        offerResend();
        return;
    }
    Q_EMIT stateChanged();
}

void ReverificationFlow::startCycle()
{
    // An earlier capture ends together with its waiting code, so that an old code is not taken for
    // the answer to the new request.
    endCapture(true);
    m_verifySent = false;
    m_capture.start();
}

void ReverificationFlow::endCapture(bool clearPending)
{
    m_capture.end(clearPending);
    m_requestReady = false;
}

// Runs both when a code is captured and when its request is answered, so whichever comes last gets
// past the check and submits.
void ReverificationFlow::applyPendingOtp()
{
    // A code waits until the service has answered its request.
    if (!m_capture.pending() || !m_requestReady || !m_open)
        return;
    const QString code = *m_capture.takePending();
    setCode(code);
    requestCodeFocus();
    endCapture(false);
    submit();
}

void ReverificationFlow::restartCountdown()
{
    m_countdown.setSeconds(OtpDigits::Countdown);
    m_resendOffered = false;
    m_countdown.start();
    Q_EMIT stateChanged();
}

void ReverificationFlow::stopCountdown()
{
    m_countdown.stop();
}

void ReverificationFlow::offerResend()
{
    stopCountdown();
    // The full time is set again but not shown: timerText() gives the resend text while
    // m_resendOffered is set.
    m_countdown.setSeconds(OtpDigits::Countdown);
    m_resendOffered = true;
    Q_EMIT stateChanged();
}

void ReverificationFlow::send(Sent what, const QJsonObject &body)
{
    ServiceRequest request{
        .method = "POST",
        .path = what == Sent::CodeRequest ? RequestPath : VerifyPath,
        .body = QJsonDocument(body).toJson(QJsonDocument::Compact),
        .signing = ServiceRequest::Signing::CarriesSet,
        .mayRefresh = false,
    };
    m_calls.append(
        m_client->send(std::move(request), [this, what](const ServiceReply &reply) { onReply(what, reply); }));
}

void ReverificationFlow::onReply(Sent what, const ServiceReply &reply)
{
    if (!m_open)
        return;
    const bool answered = reply.outcome == ServiceReply::Outcome::Replied;
    // The editor screens every object it is sent for a signing fault first; the flow then stays as it was.
    if (m_owner == Owner::Editor && answered && reply.body.contains('{')) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
        if (error.error != QJsonParseError::NoError)
            return;
        if (const auto signing = SigningError::in(document.object())) {
            // The toast takes seconds, while HoldMs counts milliseconds.
            Q_EMIT toast(signing->text, SigningError::HoldMs / 1000);
            return;
        }
    }
    const QString serverError = text("projects.serverError", "newProject.serverError");
    if (what == Sent::CodeRequest) {
        if (answered && reply.status == 200) {
            m_requestReady = true;
            Q_EMIT toast(text("projects.verify.sent", "newProject.otpSent"), toastSeconds());
            applyPendingOtp();
            return;
        }
        // With m_requestReady cleared, a code still pending after an error answer is not
        // submitted. When no answer came at all, the pending code is cleared as well.
        endCapture(!answered);
        offerResend();
        Q_EMIT toast(serverError, toastSeconds());
        return;
    }

    // Nothing of a short or malformed reply is stored: it counts as a refused code.
    QString cause;
    // Any status but 200 counts as Malformed without its body being handed on for storing.
    const auto accepted = answered && reply.status == 200
        ? SignInCredentials::acceptVerification(reply.body, {}, &cause)
        : SignInCredentials::Acceptance::Malformed;
    if (accepted == SignInCredentials::Acceptance::Stored) {
        // Closed before the signals go out, so that sheetClosing() finds m_open false and does not
        // report a finished flow as abandoned.
        close();
        Q_EMIT dismissSheet();
        Q_EMIT verified();
        return;
    }
    m_verifySent = false;
    m_submitEnabled = true;
    Q_EMIT stateChanged();
    // A refusal shows its own cause, any other answer counts as a wrong code, and only a missing
    // answer is shown as a server error.
    const QString refusal = accepted == SignInCredentials::Acceptance::Refused ? I18n::t(cause)
        : answered ? text("projects.verify.invalid", "newProject.invalidOtp")
                   : serverError;
    Q_EMIT toast(refusal, toastSeconds());
    requestCodeFocus();
}

void ReverificationFlow::requestCodeFocus()
{
    // Only an iPhone raises the keyboard by itself: Android reads the code from the SMS, and desktops leave the focus
    // to the user.
    if (m_open && Platform::instance().isIOS())
        Q_EMIT focusCode();
}

QString ReverificationFlow::text(const char *home, const char *editor) const
{
    return I18n::t(QString::fromLatin1(m_owner == Owner::Home ? home : editor));
}
