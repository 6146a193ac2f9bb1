#pragma once

#include "state/OptimizationTourState.h"
#include "tour/TourShell.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQuickItem;

// The six-step tour along the main road: a project on the home screen, its pieces and the optimize button in the
// editor, the statistics and the invoice of its result, and the add button at home. It points at one control at a
// time, presses the buttons for the user, goes back as well as forward, and waits while anything stands in front.
// Leaving the road sends it back to step 1; only Skip, the last Next and the back key end it for good.
class OptimizationTour : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the tour")
    Q_PROPERTY(int step READ currentStep NOTIFY stepChanged)
    Q_PROPERTY(bool overlayShown READ overlayShown NOTIFY overlayChanged)
    Q_PROPERTY(QRectF spotlight READ spotlight NOTIFY spotlightChanged)

public:
    using Clock = std::function<qint64()>;

    static constexpr int PollMs = 100;
    static constexpr int HomeIdleMs = 1500;
    static constexpr int TargetSteadyMs = 500;

    // A completed marker leaves the tour stopped from the start. The clock counts milliseconds.
    OptimizationTour(TourShell &shell, OptimizationTourState state, Clock clock = {}, QObject *parent = nullptr);
    ~OptimizationTour() override;

    int currentStep() const { return m_step; }
    bool overlayShown() const { return m_overlayShown; }
    // Its 100 ms poll runs: not once stopped, nor while the program is suspended.
    bool isPolling() const { return m_timer.isActive(); }
    QRectF spotlight() const { return m_spotlight; }
    bool isStopped() const { return m_stopped; }

    // Ends the tour without writing the marker.
    void dispose();
    void poll();

    // The overlay's buttons and its spotlight.
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void focusPressed();
    // Someone else took the overlay away, as the shell does with every pop-up.
    Q_INVOKABLE void overlayDropped();
    // The viewer's preview has ended; false when the viewer went away.
    Q_INVOKABLE void previewCompleted(bool completed);

Q_SIGNALS:
    void stepChanged();
    void overlayChanged();
    void spotlightChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ProjectContext
    {
        qint64 id;
        QString name;
        int index;
    };
    struct ResultContext
    {
        std::optional<QJsonObject> result;
        QString payload;
        std::optional<QJsonObject> inventory;
        qint64 project = 0;
    };

    qint64 now() const { return m_clock(); }
    bool somethingInFront() const;
    bool otherPopUp() const;
    void updateRoad();
    void updateResultPreview();
    void updateHomeStart();
    void updateOverlayTarget(QQuickItem *target);
    void showOverlay(const QRectF &spotlight);
    void hideOverlay();
    void setStep(int step);
    void clearWaiting();
    void beginSession();
    void releaseGesture();
    void beginPreview();
    void cancelPreview();
    void resetResultPreview();
    void restoreProjectContext();
    void finish();

    TourShell &m_shell;
    OptimizationTourState m_state;
    Clock m_clock;
    QTimer m_timer;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;

    int m_step = 1;
    qint64 m_readySince = 0;
    QPointer<QObject> m_preparedScreen;
    std::optional<bool> m_savedGesture;
    bool m_stopped = false;
    QPointer<QObject> m_resultProject;
    QPointer<QObject> m_previewPage;
    bool m_resultPreviewReady = false;
    std::optional<ProjectContext> m_projectContext;
    std::optional<ResultContext> m_resultContext;
    bool m_overlayShown = false;
    QRectF m_spotlight;
    QSize m_windowSize;
    qint64 m_resizedAt = 0;
};
