#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <cmath>

// Where a job stands, for the progress view's three steps: in the queue, processing, finishing. Fed with every job
// reply; values that a reply lacks or garbles leave the earlier ones standing.
class OptimizationLoadingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(int stageIndex READ stageIndex NOTIFY changed)
    Q_PROPERTY(double queuePosition READ queuePosition NOTIFY changed)
    Q_PROPERTY(double queueTotal READ queueTotal NOTIFY changed)
    Q_PROPERTY(bool queueKnown READ queueKnown NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(double finalProgress READ finalProgress NOTIFY changed)

public:
    using QObject::QObject;

    QString status() const { return m_status; }
    int stageIndex() const { return m_stageIndex; }
    double queuePosition() const { return m_queuePosition; }
    double queueTotal() const { return m_queueTotal; }
    bool queueKnown() const;
    double progress() const { return m_progress; }
    double finalProgress() const { return m_finalProgress; }

    Q_INVOKABLE void update(const QString &value, const QVariant &position = {}, const QVariant &total = {},
                            const QVariant &percent = {});
    // The result is stored: every step shows as done.
    Q_INVOKABLE void finish();
    // A new run: step 1 current, no queue place, 0 %.
    void restart();

    // Steps count from 0. A step is current while the job is in it, done once the job has passed it or finished.
    Q_INVOKABLE bool isCurrent(int step) const { return step == m_stageIndex; }
    Q_INVOKABLE bool isDone(int step) const { return step < m_stageIndex || m_finalProgress == 100; }
    // A current step that is not done shows a sliding bar, as the percentage is not a length.
    Q_INVOKABLE bool isSliding(int step) const { return isCurrent(step) && !isDone(step); }
    // The connector below a step: 0 hidden, a quarter while the step is current, 1 once it is passed.
    Q_INVOKABLE double connectorFraction(int step) const;
    // The queue place for the first step, a whole percentage for the others; digits as the layout reads them.
    Q_INVOKABLE QString badge(int step) const;

    // An absent or blank value, or one that is no number once "%" and blanks are dropped, is NaN.
    static double parseNumber(const QVariant &value);

Q_SIGNALS:
    void changed();

private:
    QString m_status = QStringLiteral("queued");
    int m_stageIndex = 0;
    double m_queuePosition = NAN;
    double m_queueTotal = NAN;
    double m_progress = 0;
    double m_finalProgress = 0;
};
