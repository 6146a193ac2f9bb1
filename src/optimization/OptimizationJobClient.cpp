/*
 * Drives one run as a chain of replies: start() posts the payload, onReply() sorts out how the
 * request ended, and route() picks the next step by kind and HTTP status. A 200 to the job request
 * goes straight to onResult(); a 202 goes to onAccepted(), which arms the timer for poll(), and
 * onStatus() either arms it again or fetches the result. Success, failure, cancel and a wait for
 * verification close the progress view through removeModal(). m_generation, raised by start(),
 * cancel() and resumeAfterVerification(), tells replies of the current run from late ones.
 */
#include "optimization/OptimizationJobClient.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "service/ReplyObject.h"
#include "service/SigningError.h"
#include "state/PubValue.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString Completed = u"completed"_s;

QString jobPath(const QString &suffix)
{
    return u"/api/"_s + OptimizationJobClient::OptimizeVersion + suffix;
}

// Unless clockMs is set, time counts from the first call, so the first value is about 0.
qint64 now()
{
    if (OptimizationJobClient::clockMs)
        return OptimizationJobClient::clockMs();
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

// Only the unsuccessful ends; a completed job is recognized in onStatus().
bool ended(const QString &status)
{
    return status == u"failed" || status == u"canceled";
}

// A cancel is refreshed once at most, and a refused refresh ends it: it must never start a run of its own.
SenderPolicy cancelPolicy()
{
    SenderPolicy policy = SenderPolicy::optimizationJob();
    policy.refreshesPerRequest = 1;
    policy.refusedRefresh = SenderPolicy::RefusedRefresh::Fail;
    return policy;
}

// The id as the service wrote it: a long number loses digits once it is read as a double.
QString operationIdOf(const QJsonObject &reply, const QByteArray &body)
{
    const QJsonValue id = reply.value(u"operationId"_s);
    if (id.isDouble()) {
        // The lookahead refuses fractions and exponents, and its \d stops backtracking: without it
        // 125.5 would match as 12. Such numbers fall through to jsonToText().
        static const QRegularExpression written(uR"("operationId"\s*:\s*(-?\d+)(?![\d.eE]))"_s);
        if (const auto match = written.match(QString::fromUtf8(body)); match.hasMatch())
            return match.captured(1);
    }
    return id.isNull() ? QString() : Numbers::jsonToText(id);
}

} // namespace

QString OptimizationJobClient::calcPath()
{
    return jobPath(u"/calc"_s);
}

OptimizationJobClient::OptimizationJobClient(QObject *parent)
    : QObject(parent)
    , m_client(SenderPolicy::optimizationJob())
    , m_cancelClient(cancelPolicy())
{
    // Both clients get the address of one set, which is declared before them in the class and so
    // outlives them.
    m_client.shareSigningSet(&m_signingSet);
    m_cancelClient.shareSigningSet(&m_signingSet);
    // Single shot: the next poll is armed only once a status reply has been handled, so a slow
    // reply never has a second poll behind it.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &OptimizationJobClient::poll);
}

// Leaving the screen drops the request in flight; no cancel goes out.
OptimizationJobClient::~OptimizationJobClient()
{
    m_call.cancel();
}

void OptimizationJobClient::start(const QString &payloadText, const std::optional<QJsonObject> &inventoryContext)
{
    m_call.cancel();
    ++m_generation;
    m_pollTimer.stop();
    m_payloadText = payloadText;
    m_inventoryContext = inventoryContext;
    m_awaitingVerification = false;
    // At least 1, because 0 stands for "no run is being timed" and elapsedSeconds() would then
    // report 0.
    m_startedAt = std::max<qint64>(1, now());
    m_running = true;
    Q_EMIT progressOpened();
    sendJob();
}

void OptimizationJobClient::sendJob()
{
    send(Kind::Job,
         {.method = "POST",
          .path = calcPath(),
          .body = m_payloadText.toUtf8(),
          .replyLimit = ServiceRequest::ResultReplyLimit,
          .silenceLimit = ServiceRequest::JobSilenceLimit,
          .deadline = ServiceRequest::JobDeadline});
}

void OptimizationJobClient::send(Kind kind, ServiceRequest request)
{
    m_call.cancel();
    qDebug(">> Sending %s:%s", request.method.constData(), qPrintable(request.path));
    // Captured by value, so the reply carries the number of its own run: sent in generation 3 and
    // answered after a cancel made it 4, it is dropped.
    const quint64 generation = m_generation;
    m_call = m_client.send(std::move(request), [this, kind, generation](const ServiceReply &reply) {
        if (generation == m_generation)
            onReply(kind, reply);
    });
}

void OptimizationJobClient::onReply(Kind kind, const ServiceReply &reply)
{
    switch (reply.outcome) {
    case ServiceReply::Outcome::Replied:
        route(kind, reply.status, reply.body);
        return;
    case ServiceReply::Outcome::TransportFailed:
        // The network's own words: they name no body, token or key.
        qDebug().noquote() << (reply.insecure ? "[SecurityError]" : "[IOError]") << reply.error;
        if (m_running)
            fail(u"newProject.networkError"_s);
        return;
    case ServiceReply::Outcome::RefreshFailed:
        // New tokens that the device could not keep are its fault, not the account's; a full disk in the editor's
        // own words.
        if (m_running && reply.savingKey.isEmpty())
            fail(u"newProject.authError"_s);
        else if (m_running)
            fail(reply.savingKey == Failure::savingKey(Failure::Cause::NoSpace) ? u"newProject.saveError"_s
                                                                                : reply.savingKey);
        return;
    case ServiceReply::Outcome::VerificationNeeded:
        removeModal();
        // Set before the signal, so that a slot which resumes at once finds it. m_startedAt is
        // kept: the stored duration includes the time the user takes to verify.
        m_awaitingVerification = true;
        Q_EMIT verificationNeeded();
        return;
    }
}

// A body that yields no object ends the run before the status is looked at; after that a signing
// error takes precedence over any status, even 200.
void OptimizationJobClient::route(Kind kind, int status, const QByteArray &body)
{
    qDebug("[HTTPStatus] %d", status);
    const std::optional<QJsonObject> parsed = replyObject(body);
    if (!parsed) {
        if (m_running)
            fail(u"newProject.optimizeError"_s);
        return;
    }
    const QJsonObject &reply = *parsed;

    if (const auto signing = SigningError::in(reply)) {
        endWith(signing->key, signing->text, SigningError::HoldMs);
        return;
    }

    switch (kind) {
    case Kind::Job:
        // 200 brings the result itself, 202 a job to follow. The refusals with a text of their own
        // are held for 2 seconds, against the 3 of fail().
        if (status == 200)
            onResult(body, true);
        else if (status == 202)
            onAccepted(reply, body);
        else if (status == 403 || status == 409)
            endWith(u"newProject.optimizeError"_s, I18n::t(u"newProject.optimizeError"_s), 2000);
        else if (status == 429)
            endWith(u"newProject.rateLimit"_s, I18n::t(u"newProject.rateLimit"_s), 2000);
        else if (status >= 500 && status <= 599)
            endWith(u"newProject.serverUpdating"_s, I18n::t(u"newProject.serverUpdating"_s), 2000);
        else
            fail(u"newProject.optimizeError"_s);
        return;
    case Kind::Status:
        if (status == 200)
            onStatus(reply);
        else
            fail(u"newProject.optimizeError"_s);
        return;
    case Kind::Result:
        if (status == 200)
            onResult(body, false);
        else
            fail(u"newProject.optimizeError"_s);
        return;
    }
}

void OptimizationJobClient::onAccepted(const QJsonObject &reply, const QByteArray &body)
{
    const QString id = operationIdOf(reply, body);
    // One path segment: "." and ".." would climb out of the job's path.
    if (id.isEmpty() || id == u"." || id == u"..") {
        fail(u"newProject.optimizeError"_s);
        return;
    }
    const QString status = Numbers::jsonToText(reply.value(u"status"_s));
    if (ended(status)) {
        fail(u"newProject.optimizeError"_s);
        return;
    }
    m_operationId = id;
    // Encoding turns a "/" within the id into %2F but leaves dots alone, which is why the check
    // above has to refuse "." and "..".
    m_encodedOperationId = QString::fromLatin1(QUrl::toPercentEncoding(id));
    changeStatus(status, reply);

    const double delay = Numbers::fromJson(reply.value(u"checkAfterMs"_s));
    // A delay of 200 becomes 500 and one of 60000 becomes 30000; zero, a negative or a non-finite
    // value gives 2500. Finiteness is tested first, since converting NaN to int is undefined.
    m_pollDelayMs = std::isfinite(delay) && delay > 0 ? int(std::clamp(delay, 500.0, 30000.0)) : 2500;
    m_pollTimer.start(m_pollDelayMs);
}

void OptimizationJobClient::poll()
{
    // Without an id the path would end at the slash and name no job.
    if (!m_running || m_operationId.isEmpty())
        return;
    send(Kind::Status, {.path = jobPath(u"/calc/status/"_s) + m_encodedOperationId, .beforeReplay = resignForGet()});
}

void OptimizationJobClient::onStatus(const QJsonObject &reply)
{
    const QString status = Numbers::jsonToText(reply.value(u"status"_s));
    if (ended(status)) {
        fail(u"newProject.optimizeError"_s);
        return;
    }
    changeStatus(status, reply);
    // Either sign is enough: a job still called "running" at progress 100 is fetched too. A NaN
    // progress compares false and polling goes on.
    if (status == Completed || Numbers::fromJson(reply.value(u"progress"_s)) >= 100) {
        m_pollTimer.stop();
        // Reported once more without the reply, so that the view reaches its last stage even if
        // the service used another word.
        changeStatus(Completed);
        send(Kind::Result,
             {.path = jobPath(u"/calc/result/"_s) + m_encodedOperationId,
              .beforeReplay = resignForGet(),
              .replyLimit = ServiceRequest::ResultReplyLimit,
              .deadline = ServiceRequest::JobDeadline});
        return;
    }
    m_pollTimer.start(m_pollDelayMs);
}

// `direct` marks a result that came with the job's own 200. There a missing Pages list means that
// nothing could be laid out, as an empty one does; in a fetched result a missing list is a broken
// reply and gives the general error.
void OptimizationJobClient::onResult(const QByteArray &body, bool direct)
{
    changeStatus(Completed);
    const std::optional<OptimizationResult> result = OptimizationResult::parse(body);
    const QJsonValue pages = result ? result->document().value(u"Pages"_s) : QJsonValue();
    if (!result || (!direct && !pages.isArray())) {
        qDebug("[ParseError] the result has no layouts list");
        fail(u"newProject.optimizeError"_s);
        return;
    }
    if (!pages.isArray() || pages.toArray().isEmpty()) {
        fail(u"newProject.unsuitableDimensions"_s);
        return;
    }
    m_pollTimer.stop();

    // The three values go together: a result of a project without id must not keep an older run's snapshot.
    PubValue::Payload = m_payloadText;
    PubValue::JSON = result->document();
    PubValue::INVENTORY_CONTEXT = m_inventoryContext;
    PubValue::RESULT_PROJECT_ID = PubValue::PROJECT_ID;
    // Has to run before m_startedAt is cleared, or the stored duration would be 0.
    persistOptimizationResult(*result, m_payloadText, m_inventoryContext, elapsedSeconds());
    m_startedAt = 0;
    // Without the id a later cancel() sends no DELETE for a job that is already done.
    m_operationId.clear();
    removeModal();
    Q_EMIT succeeded();
}

// Passes the service's values on unconverted; a queue that is no object leaves position and total
// null.
void OptimizationJobClient::changeStatus(const QString &status, const QJsonObject &reply)
{
    if (!m_running)
        return;
    const QJsonValue queue = reply.value(u"queue"_s);
    const auto queueValue
        = [&](const QString &name) { return queue.isObject() ? queue.toObject().value(name).toVariant() : QVariant(); };
    Q_EMIT progressChanged(status, queueValue(u"position"_s), queueValue(u"total"_s),
                           reply.value(u"progress"_s).toVariant());
}

// Forgets the id first, so that a cancel() after the failure has no job to drop.
void OptimizationJobClient::fail(const QString &key)
{
    m_operationId.clear();
    endWith(key, I18n::t(key), 3000);
}

// The progress view closes before the message goes out. The text comes separately from the key
// because a signing error brings its own.
void OptimizationJobClient::endWith(const QString &key, const QString &text, int holdMs)
{
    removeModal();
    m_startedAt = 0;
    Q_EMIT message(key, text, holdMs);
}

void OptimizationJobClient::removeModal()
{
    m_pollTimer.stop();
    // The flag falls before the signal: progressClosed() comes once for each opened view, and a
    // slot that asks isRunning() already gets false.
    if (std::exchange(m_running, false))
        Q_EMIT progressClosed();
}

void OptimizationJobClient::cancel()
{
    m_call.cancel();
    ++m_generation;
    removeModal();
    m_awaitingVerification = false;
    m_startedAt = 0;
    if (m_operationId.isEmpty())
        return;
    m_signingSet.build("DELETE", {}, {});
    // Not kept in m_call, so the m_call.cancel() of a run started right afterwards does not reach
    // it. The reply is ignored, since the run has already ended for the user.
    m_cancelClient.send({.method = "DELETE",
                         .path = jobPath(u"/calc/"_s) + m_encodedOperationId,
                         .beforeReplay = [this] { m_signingSet.build("DELETE", calcPath(), m_payloadText.toUtf8()); }},
                        [](const ServiceReply &) {});
}

void OptimizationJobClient::resumeAfterVerification()
{
    // Clears the flag as it tests it, so a second call, or one with nothing pending, does not post
    // the job twice.
    if (!std::exchange(m_awaitingVerification, false))
        return;
    ++m_generation;
    m_running = true;
    Q_EMIT progressOpened();
    sendJob();
}

// A poll or a fetch that is sent again after a refresh leaves the set signed anew, as for a GET of the job's path.
std::function<void()> OptimizationJobClient::resignForGet()
{
    return [this] { m_signingSet.build("GET", calcPath(), {}); };
}

void OptimizationJobClient::abandonVerification()
{
    // A call with no verification pending leaves the clock of a current run alone.
    if (std::exchange(m_awaitingVerification, false))
        m_startedAt = 0;
}

qint64 OptimizationJobClient::elapsedSeconds() const
{
    if (m_startedAt <= 0)
        return 0;
    // Rounds to the nearest second, halves up: 2499 ms give 2, 2500 ms give 3. A clock that went
    // backwards gives 0.
    return std::max<qint64>(0, std::llround(double(now() - m_startedAt) / 1000));
}

void OptimizationJobClient::persistOptimizationResult(const OptimizationResult &result, const QString &payloadText,
                                                      const std::optional<QJsonObject> &inventoryContext,
                                                      qint64 durationSeconds)
{
    // A project without an id has no record to store the result under.
    if (PubValue::PROJECT_ID <= 0)
        return;
    try {
        // Set before the save, so the snapshot is on show even when saving throws; the catch lets
        // onResult() go on to succeeded().
        PubValue::INVENTORY_CONTEXT = inventoryContext;
        DbTransaction::getInstance().saveOrderResult(PubValue::PROJECT_ID, QString::fromUtf8(result.toJson()),
                                                     payloadText, result.efficiency(), durationSeconds,
                                                     inventoryContext);
    } catch (const std::exception &error) {
        qDebug("Could not persist optimization history: %s", error.what());
    }
}
