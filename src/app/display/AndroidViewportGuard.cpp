/*
 * Keeps the stage matched to the native window. Window, platform and touch events become named
 * requests, and a request replaces the waiting passes of the one before with a new timed series. A
 * pass compares native size, logical size and viewport, runs the synchronize callback where they
 * disagree, then refreshes the surface and asks for a redraw. While the guard is inactive a
 * request starts no passes; activation or a touch sets them going again.
 */
#include "AndroidViewportGuard.h"

#include "StageSurface.h"
#include "core/Failure.h"
#include "platform/Platform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Delays in milliseconds, all counted from the request and not from one another.
constexpr int SeriesSteps[] = {0, 200, 650};

bool isFinite(double value)
{
    return std::isfinite(value);
}

QJsonArray array(std::initializer_list<double> values)
{
    QJsonArray list;
    for (const double value : values)
        list.append(value);
    return list;
}

QString visibilityName(QWindow::Visibility visibility)
{
    switch (visibility) {
    case QWindow::FullScreen:
        return u"fullScreen"_s;
    case QWindow::Hidden:
        return u"hidden"_s;
    case QWindow::Minimized:
        return u"minimized"_s;
    case QWindow::Maximized:
        return u"maximized"_s;
    default:
        return u"normal"_s;
    }
}

} // namespace

AndroidViewportGuard::AndroidViewportGuard(StageSurface &surface, std::function<void()> synchronize, Options options)
    : m_surface(surface)
    , m_synchronize(std::move(synchronize))
    , m_options(std::move(options))
{
    // The runtime's clock, so that its lines line up with every other time the program logs.
    if (!m_options.clock)
        m_options.clock = &Platform::sinceStart;
    if (!m_options.log)
        m_options.log = [](const QString &line) { qDebug().noquote() << line; };
    const Platform &platform = Platform::instance();
    // Both defaults must be set by now, since write() and requestSynchronization() call the clock
    // and the log without checking them. The display state and the keyboard may still be empty
    // here; write() has fallbacks for those.
    write(u"runtime"_s, {{u"os"_s, platform.operatingSystem()}, {u"runtimeVersion"_s, platform.runtimeVersion()}});
    requestSynchronization(u"startup"_s);
}

void AndroidViewportGuard::watch(QQuickWindow *window)
{
    m_window = window;
    if (!m_options.displayState)
        m_options.displayState = [this] { return m_window ? visibilityName(m_window->visibility()) : u"normal"_s; };
    if (!m_options.keyboard)
        m_options.keyboard = [this] {
            // The platform's rectangle is scaled to native pixels: at density 2.5, a keyboard 400
            // x 300 at (0, 400) becomes 1000 x 750 at (0, 1000).
            const QRectF rect = Platform::instance().keyboardRect();
            const double d = m_surface.density();
            return QRectF(rect.topLeft() * d, rect.size() * d);
        };
    // A rotation changes width and height and so asks twice; the second request drops the first
    // one's timers, which leaves one series.
    connect(window, &QWindow::widthChanged, this, [this] { requestSynchronization(u"resize"_s); });
    connect(window, &QWindow::heightChanged, this, [this] { requestSynchronization(u"resize"_s); });
    connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        if (visibility == QWindow::FullScreen || visibility == QWindow::Windowed || visibility == QWindow::Maximized)
            requestSynchronization(u"fullScreen"_s);
    });
    // A threaded render loop emits this from its own thread. With the guard as context the call is
    // queued to the guard's thread, where its timers have to be made.
    connect(window, &QQuickWindow::sceneGraphInitialized, this,
            [this] { requestSynchronization(u"context3DCreate"_s); });
    Platform &platform = Platform::instance();
    connect(&platform, &Platform::keyboardRectChanged, this, [this] {
        requestSynchronization(Platform::instance().keyboardRect().isEmpty() ? u"softKeyboardDeactivate"_s
                                                                             : u"softKeyboardActivate"_s);
    });
    connect(&platform, &Platform::activeChanged, this, [this](bool active) {
        if (active)
            activate();
        else
            deactivate();
    });
    // Installed last, so it sees every touch first.
    window->installEventFilter(this);
}

// The newest request wins. With requests at 0 and 100 ms, the first one's passes at 200 and 650
// are dropped and the second's fall at 100, 300 and 750. Each request also opens a new period for
// logging touches, even while inactive.
void AndroidViewportGuard::requestSynchronization(const QString &reason)
{
    cancelTimers();
    write(reason);
    m_samplingEnd = m_options.clock() + samplingMs;
    m_sampleCount = 0;
    if (!m_active)
        return;
    for (const int delay : SeriesSteps) {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, reason] { settle(reason); });
        timer->start(delay);
        m_timers << timer;
    }
}

void AndroidViewportGuard::settle(const QString &reason)
{
    if (!m_active)
        return;
    // Forced, so the surface is refreshed even when the sizes already agree. The settled line
    // follows whether or not the pass succeeded.
    synchronizeNow(reason, true);
    write(reason + u":settled"_s);
}

bool AndroidViewportGuard::synchronizeNow(const QString &reason, bool forceSurface)
{
    const QSizeF native = m_surface.nativeSize();
    // Written as "not above 0" so that NaN is turned away along with zero and negative sizes.
    if (!m_active || !(native.width() > 0) || !(native.height() > 0))
        return false;
    try {
        const QSizeF logical = m_surface.logicalSize();
        const QRectF viewport = m_surface.viewport();
        const bool needed
            = needsSynchronization(native.width(), native.height(), logical.width(), logical.height(), viewport);
        if (needed) {
            write(reason + u":before-sync"_s);
            // Touches are cancelled before the callback, which may change the mapping they began
            // under.
            m_surface.cancelTouches();
            m_synchronize();
        }
        const QPointF surface = m_surface.surfacePosition();
        // Read again, because the callback may have moved the viewport since the comparison.
        const QRectF now = m_surface.viewport();
        if (forceSurface || needed || surface != now.topLeft()) {
            // Without a valid context the pass ends here with no redraw, though the callback may
            // already have run.
            if (!m_surface.isContextValid())
                return false;
            refreshSurface();
        }
        m_surface.requestRedraw();
        return true;
    } catch (const std::exception &error) {
        write(reason + u":sync-error"_s, {{u"errorId"_s, errorNumber(error)}});
        return false;
    }
}

bool AndroidViewportGuard::needsSynchronization(double nw, double nh, double lw, double lh,
                                                std::optional<QRectF> viewport)
{
    // Without a usable native size or a viewport there is nothing to compare against, so no
    // synchronisation is asked for.
    if (!isFinite(nw) || !isFinite(nh) || nw <= 0 || nh <= 0 || !viewport)
        return false;
    if (viewport->x() != 0 || viewport->y() != 0 || viewport->width() != nw || viewport->height() != nh)
        return true;
    if (!isFinite(lw) || !isFinite(lh) || lw <= 0 || lh <= 0)
        return true;
    // The logical size must keep the native proportions to within one unit. For 1080 x 2400 native
    // and a logical width of 480 the expected height is 1067, so 1066 to 1068 pass and 1069 does
    // not.
    return std::abs(lh - std::floor(nh * lw / nw + 0.5)) > 1;
}

void AndroidViewportGuard::refreshSurface()
{
    const QSizeF native = m_surface.nativeSize();
    const QRectF area = m_surface.viewport().intersected(QRectF(QPointF(), native));
    // A sliver of a window keeps the surface it had.
    if (area.width() < 32 || area.height() < 32)
        return;
    m_surface.refreshSurface(area);
}

void AndroidViewportGuard::activate()
{
    // Set before the request, which starts no timers while the guard is inactive.
    m_active = true;
    requestSynchronization(u"activate"_s);
}

void AndroidViewportGuard::deactivate()
{
    m_active = false;
    cancelTimers();
    write(u"deactivate"_s);
}

void AndroidViewportGuard::touchBegan(QPointF native)
{
    // A touch shows that the window is in use again, so it resumes the guard without waiting for
    // the platform's active signal.
    if (!m_active) {
        m_active = true;
        requestSynchronization(u"touch-resume"_s);
    }
    if (!diagnosticsEnabled || m_options.clock() > m_samplingEnd || m_sampleCount >= loggedTouches)
        return;
    ++m_sampleCount;
    const QRectF viewport = m_surface.viewport();
    const QSizeF logical = m_surface.logicalSize();
    const auto mapped = [](double logicalSize, double position, double start, double size) {
        // Native 540 in a viewport 1080 wide from 0, with a logical width of 480, maps to 240. An
        // empty viewport gives 0 instead of a division by zero.
        return size > 0 ? logicalSize * (position - start) / size : 0.0;
    };
    write(u"touch"_s,
          {{u"nativeX"_s, native.x()},
           {u"nativeY"_s, native.y()},
           {u"mappedX"_s, mapped(logical.width(), native.x(), viewport.x(), viewport.width())},
           {u"mappedY"_s, mapped(logical.height(), native.y(), viewport.y(), viewport.height())}});
}

bool AndroidViewportGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::TouchBegin || event->type() == QEvent::MouseButtonPress)) {
        // Touch and mouse events both derive from QPointerEvent, so the cast holds for either type
        // let through above.
        const auto *pointer = static_cast<QPointerEvent *>(event);
        if (!pointer->points().isEmpty())
            touchBegan(pointer->points().constFirst().position() * m_surface.density());
    }
    // The event is never consumed, so the window still handles it.
    return false;
}

void AndroidViewportGuard::cancelTimers()
{
    // Timers that have fired stay in the list until now, so this frees them as well as stopping
    // those still waiting.
    qDeleteAll(m_timers);
    m_timers.clear();
}

void AndroidViewportGuard::write(const QString &event, const QJsonObject &data)
{
    if (!diagnosticsEnabled)
        return;
    QJsonObject line = data;
    // A field that cannot be read leaves a line that says so, never a half snapshot.
    try {
        const QSizeF native = m_surface.nativeSize();
        const QSizeF logical = m_surface.logicalSize();
        const QRectF viewport = m_surface.viewport();
        const QPointF surface = m_surface.surfacePosition();
        const QRectF keyboard = m_options.keyboard ? m_options.keyboard() : QRectF();
        // The snapshot goes in after the caller's data, so a caller's field with one of these
        // names would be overwritten.
        line.insert(u"event"_s, event);
        line.insert(u"ms"_s, double(m_options.clock()));
        line.insert(u"displayState"_s, m_options.displayState ? m_options.displayState() : u"normal"_s);
        line.insert(u"nativeSize"_s, array({native.width(), native.height()}));
        line.insert(u"logicalSize"_s, array({logical.width(), logical.height()}));
        line.insert(u"viewPort"_s, array({viewport.x(), viewport.y(), viewport.width(), viewport.height()}));
        line.insert(u"surfacePosition"_s, array({surface.x(), surface.y()}));
        line.insert(u"keyboard"_s, array({keyboard.x(), keyboard.y(), keyboard.width(), keyboard.height()}));
    } catch (const std::exception &error) {
        m_options.log(u"[AndroidViewport] snapshot unavailable: "_s + QString::number(errorNumber(error)));
        return;
    }
    m_options.log(u"[AndroidViewport] "_s + QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
}
