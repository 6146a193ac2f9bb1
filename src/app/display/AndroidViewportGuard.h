#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <optional>

class QQuickWindow;
class QTimer;
class StageSurface;

// An Android window changes size and insets late and often (system bars, cutout, keyboard, return from the
// background). After each such event the guard sets the stage again, three times over 650 ms, and logs each step.
class AndroidViewportGuard : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;
    using Log = std::function<void(const QString &line)>;

    static inline bool diagnosticsEnabled = true;
    static constexpr int samplingMs = 3000;
    static constexpr int loggedTouches = 4;

    struct Options
    {
        // Milliseconds since the program started when empty.
        Clock clock;
        // Debug output when empty.
        Log log;
        // The soft keyboard's rectangle in native pixels, for the log.
        std::function<QRectF()> keyboard;
        // The name of the window's display state, for the log.
        std::function<QString()> displayState;
    };

    AndroidViewportGuard(StageSurface &surface, std::function<void()> synchronize, Options options = {});

    // Listens to the window and the platform for everything in the trigger table.
    void watch(QQuickWindow *window);

    void requestSynchronization(const QString &reason);
    // One synchronisation now; true when it ran to its end.
    bool synchronizeNow(const QString &reason, bool forceSurface = false);
    static bool needsSynchronization(double nativeWidth, double nativeHeight, double logicalWidth, double logicalHeight,
                                     std::optional<QRectF> viewport);

    bool isActive() const { return m_active; }
    void activate();
    void deactivate();
    // Every native touch comes here before anyone else sees it.
    void touchBegan(QPointF native);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cancelTimers();
    void settle(const QString &reason);
    void refreshSurface();
    void write(const QString &event, const QJsonObject &data = {});

    StageSurface &m_surface;
    std::function<void()> m_synchronize;
    Options m_options;
    bool m_active = true;
    qint64 m_samplingEnd = 0;
    int m_sampleCount = 0;
    QList<QTimer *> m_timers;
    QPointer<QQuickWindow> m_window;
};
