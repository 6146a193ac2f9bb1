#pragma once

#include "optimization/OptimizationResult.h"
#include "service/SignedClient.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <optional>

// Carries one optimization run from the job request to the stored result: posts the request, follows a queued job
// until it is done, fetches and stores the result, and tells the screen what to show. Token refreshes and replays are
// the signed client's; when the service refuses the refresh the screen proves the user again and resumes the run.
// One run and one request at a time; replies of a run that has ended are dropped.
class OptimizationJobClient : public QObject
{
    Q_OBJECT

public:
    static inline const QString OptimizeVersion = QStringLiteral("v2");
    static QString calcPath();

    explicit OptimizationJobClient(QObject *parent = nullptr);
    ~OptimizationJobClient() override;

    // Opens the progress view and posts the request text; the snapshot goes with the stored result.
    void start(const QString &payloadText, const std::optional<QJsonObject> &inventoryContext);
    // Ends the run without a message and asks the service to drop the job, if it has one.
    void cancel();
    // The user proved themselves again: the run goes on with a new job request.
    void resumeAfterVerification();
    // The code sheet closed without a verification: the run is over.
    void abandonVerification();

    // A run is under way exactly while its progress view is open.
    bool isRunning() const { return m_running; }
    bool awaitsVerification() const { return m_awaitingVerification; }
    QString operationId() const { return m_operationId; }
    int pollDelayMs() const { return m_pollDelayMs; }

    // Stores a result as the current project's result and makes the snapshot the one on show. Failures are only
    // logged: the viewer opens either way.
    static void persistOptimizationResult(const OptimizationResult &result, const QString &payloadText,
                                          const std::optional<QJsonObject> &inventoryContext, qint64 durationSeconds);

    // The set that the job's POSTs leave behind, and that its refreshes and the code requests of its screen carry.
    SigningSet *signingSet() { return &m_signingSet; }

    // Milliseconds of a monotonic clock; pinned by tests.
    static inline qint64 (*clockMs)() = nullptr;

Q_SIGNALS:
    void progressOpened();
    // Values that the service did not send are null.
    void progressChanged(const QString &status, const QVariant &position, const QVariant &total,
                         const QVariant &progress);
    void progressClosed();
    void message(const QString &key, const QString &text, int holdMs);
    // The progress view has closed; the screen opens the code sheet.
    void verificationNeeded();
    // The result is on show and stored; the screen counts the success and opens the viewer. Emitted last.
    void succeeded();

private:
    enum class Kind { Job, Status, Result };

    void sendJob();
    void send(Kind kind, ServiceRequest request);
    void onReply(Kind kind, const ServiceReply &reply);
    void route(Kind kind, int status, const QByteArray &body);
    void onAccepted(const QJsonObject &reply, const QByteArray &body);
    void onStatus(const QJsonObject &reply);
    void onResult(const QByteArray &body, bool direct);
    void poll();
    void changeStatus(const QString &status, const QJsonObject &reply = {});
    void fail(const QString &key);
    void endWith(const QString &key, const QString &text, int holdMs);
    void removeModal();
    qint64 elapsedSeconds() const;
    std::function<void()> resignForGet();

    SigningSet m_signingSet;
    SignedClient m_client;
    SignedClient m_cancelClient;
    ServiceCall m_call;
    QTimer m_pollTimer;
    QString m_payloadText;
    std::optional<QJsonObject> m_inventoryContext;
    QString m_operationId;
    QString m_encodedOperationId;
    int m_pollDelayMs = 2500;
    qint64 m_startedAt = 0;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_awaitingVerification = false;
};
