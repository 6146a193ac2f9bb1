/*
 * Takes the editor's pieces through one optimization run and reports to the screen by signals.
 * optimize() stores what is typed, prepares the payload, then either reuses the result on show or
 * starts a job. Once a job is started, the client's signals move the progress state and the
 * running flag. A reused result and a finished job both end in resultReady, while a run stopped
 * before its start ends in a toast.
 */
#include "editor/EditorRun.h"

#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "editor/PieceModel.h"
#include "localization/I18n.h"
#include "optimization/OptimizeAction.h"
#include "platform/Platform.h"
#include "state/OptimizationReviewState.h"
#include "state/PubValue.h"

#include <QDebug>

using namespace Qt::StringLiterals;

EditorRun::EditorRun(QObject *parent)
    : QObject(parent)
    , m_client(new OptimizationJobClient(this))
    , m_progress(new OptimizationLoadingState(this))
{
    connect(m_client, &OptimizationJobClient::progressOpened, this, [this] {
        // The view is the same object from run to run; what the last run reached must not show in this one.
        m_progress->restart();
        // Running rises here and not in optimize(), so a run that stops early or reuses a result
        // never shows as running.
        setRunning(true);
    });
    connect(m_client, &OptimizationJobClient::progressChanged, this,
            [this](const QString &status, const QVariant &position, const QVariant &total, const QVariant &percent) {
                m_progress->update(status, position, total, percent);
            });
    connect(m_client, &OptimizationJobClient::progressClosed, this, [this] { setRunning(false); });
    // The client gives the hold in milliseconds and toast takes seconds: 1500 becomes 1.5.
    connect(m_client, &OptimizationJobClient::message, this,
            [this](const QString &, const QString &text, int holdMs) { Q_EMIT toast(text, holdMs / 1000.0); });
    connect(m_client, &OptimizationJobClient::verificationNeeded, this, &EditorRun::verificationNeeded);
    connect(m_client, &OptimizationJobClient::succeeded, this, [this] {
        m_progress->finish();
        OptimizationReviewState::recordSuccess();
        Q_EMIT resultReady();
    });
}

void EditorRun::setRunning(bool running)
{
    // cancel() lowers the flag itself, so a progressClosed that follows it changes nothing and
    // emits no second signal.
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

void EditorRun::optimize(PieceModel *pieces)
{
    if (!pieces || m_client->isRunning())
        return;
    PayloadOptions options;
    // The choices come from the model on screen, so a method whose storing was refused still
    // counts for this run.
    options.inventoryMode = pieces->method() == 1;
    options.showRotationColumn = pieces->showRotation();
    options.showEdgeBandColumn = pieces->showEdgeBand();
    options.includeEdgeBandSizeInCut = pieces->includeEdgeBand();
    try {
        // Must come before prepare(), which gets the database and the project's id, not the grid.
        pieces->commitPending();
        pieces->refreshMarks(true);
        if (!Platform::instance().isReachable()) {
            Q_EMIT toast(I18n::t(u"newProject.networkError"_s), 1);
            return;
        }
        pieces->saveProject();
        DbTransaction &db = DbTransaction::getInstance();
        const auto prepared = OptimizeAction::prepare(db, PubValue::PROJECT_ID, options);
        // A RunStop carries its own text and hold; past this check the variant holds a
        // PreparedRun.
        if (const auto *stop = std::get_if<RunStop>(&prepared)) {
            Q_EMIT toast(stop->text, stop->holdMs / 1000.0);
            return;
        }
        const PreparedRun &run = std::get<PreparedRun>(prepared);
        if (OptimizeAction::canReuseResultOnShow(db, run)) {
            OptimizeAction::reuseResultOnShow(run);
            Q_EMIT resultReady();
            return;
        }
        m_client->start(run.payloadText, run.built.inventoryContext);
    } catch (const Failure &failure) {
        qInfo().noquote() << "The optimization request could not be built:" << failure.what();
        Q_EMIT toast(I18n::t(u"newProject.optimizeError"_s), 3);
    }
}

void EditorRun::cancel()
{
    m_client->cancel();
    setRunning(false);
}

void EditorRun::verified()
{
    m_client->resumeAfterVerification();
}

void EditorRun::verificationAbandoned()
{
    m_client->abandonVerification();
}
