#pragma once

#include "optimization/OptimizationJobClient.h"
#include "optimization/OptimizationLoadingState.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "editor/PieceModel.h"

// The editor's optimization run: checks the pieces, sends the job, feeds the progress view and ends with the result.
// Destroying it closes the request in flight without asking the service to drop the job.
class EditorRun : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(OptimizationLoadingState *progress READ progress CONSTANT)
    // The job's signing set, which the code requests of the screen carry.
    Q_PROPERTY(QObject *signingSet READ signingSet CONSTANT)

public:
    explicit EditorRun(QObject *parent = nullptr);

    bool running() const { return m_running; }
    OptimizationLoadingState *progress() const { return m_progress; }
    QObject *signingSet() const { return m_client->signingSet(); }

    // Writes what is being typed, checks, and either re-uses the result on show or starts a job.
    Q_INVOKABLE void optimize(PieceModel *pieces);
    // The progress view's close button and the back key.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void verified();
    Q_INVOKABLE void verificationAbandoned();

Q_SIGNALS:
    void runningChanged();
    void toast(const QString &text, double seconds);
    // The result is stored: the viewer opens.
    void resultReady();
    // The service refused the session: the screen opens the code sheet, then calls verified or abandoned.
    void verificationNeeded();

private:
    void setRunning(bool running);

    OptimizationJobClient *m_client;
    OptimizationLoadingState *m_progress;
    bool m_running = false;
};
