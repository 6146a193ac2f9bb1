#include "Startup.h"

#include "SystemFileDialogs.h"
#include "display/AndroidWindowInsets.h"
#include "display/TouchCancel.h"

#include "account/ReportController.h"
#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "optimization/ProjectOptimizationPayload.h"
#include "platform/AppDistribution.h"
#include "state/PubValue.h"
#include "ui/theme/BackKey.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/HeldKeys.h"
#include "ui/theme/TabScroll.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tavrin_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_LocalizationPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_ReportPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_WorkbookPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_BackupPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_OptimizationPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_TourPlugin)

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 StatusBarColor = 0x3F51B5;

} // namespace

Startup::Startup(Options options)
    : m_options(std::move(options))
    , m_clock(m_options.clock ? m_options.clock : &Platform::sinceStart)
    , m_shell(m_options.hooks)
{
    // The report attaches the request of its project; service does not know the optimization.
    ReportController::setRequestText(
        [](qint64 orderId) { return ProjectOptimizationPayload::reportJson(DbTransaction::getInstance(), orderId); });
}

Startup::~Startup()
{
    if (m_window) {
        Platform::instance().setFileDialogs({});
        Platform::instance().setReplaceQuestions({});
    }
    m_keyboardLayout.reset();
    m_viewportGuard.reset();
    // The window and its screens go first; they may still use the database while they close.
    if (m_window) {
        m_window->removeEventFilter(this);
        // A window on its way out is hidden, which is no going to the background.
        m_window->disconnect(this);
    }
    delete m_window.data();
    DbTransaction::setInstance(nullptr);
}

QSize Startup::initialWindowSize(QSize available)
{
    const QSize wanted(480, 840);
    if (available.isEmpty())
        return wanted;
    // Keep the phone's shape, with room left for the window's frame and the system's bars.
    const double scale
        = std::min({1.0, 0.95 * available.width() / wanted.width(), 0.9 * available.height() / wanted.height()});
    return QSize(qRound(wanted.width() * scale), qRound(wanted.height() * scale));
}

void Startup::start()
{
    Fonts::install();
    // Our controls draw their own parts, which only the basic style allows. It can be chosen once per process.
    static const bool styled = (QQuickStyle::setStyle(u"Basic"_s), true);
    Q_UNUSED(styled);
    m_engine.addImportPath(u"qrc:/qt/qml"_s);
    m_engine.setInitialProperties({{u"startup"_s, QVariant::fromValue(this)}});
    m_engine.load(QUrl(u"qrc:/qt/qml/Tavrin/App/Main.qml"_s));
    m_window = m_engine.rootObjects().isEmpty() ? nullptr
                                                : qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
    if (!m_window)
        qFatal("The main window could not be made");

    const QScreen *screen = QGuiApplication::primaryScreen();
    m_window->resize(initialWindowSize(screen ? screen->availableSize() : QSize()));
    connect(m_window, &QQuickWindow::afterAnimating, this, &Startup::frame);
    new TabScroll(m_window);
    connect(m_window, &QWindow::visibilityChanged, this, [](QWindow::Visibility visibility) {
        Platform::instance().setActive(visibility != QWindow::Minimized && visibility != QWindow::Hidden);
    });
    connect(&Platform::instance(), &Platform::activeChanged, this, &Startup::setActive);
    connect(&Platform::instance(), &Platform::displayRecoveryRequested, this, [this] {
        if (!m_window)
            return;
        cancelTouches(*m_window);
        m_window->update();
    });
    // Once started, the shell takes the back key: it closes what stands on top, else the screen goes back.
    new BackKey(m_window, [this]() -> QObject * { return m_started ? m_shell.view() : nullptr; });
    // Before the back key and every item, which a held key's repeats never reach.
    new HeldKeys(m_window);
    Platform::instance().setFileDialogs([this](const Platform::FileDialog &dialog, Platform::FileDialogAnswer answer) {
        return m_window && SystemFileDialogs::show(m_engine, *m_window, dialog, std::move(answer));
    });
    Platform::instance().setReplaceQuestions([this](const QString &file, Platform::ReplaceAnswer answer) {
        return m_window && SystemFileDialogs::askToReplace(m_engine, *m_window, file, std::move(answer));
    });
    setUpDisplay();
    // On the window before it shows, as the runtime would set its native window.
    Platform::instance().setDisplayState(NativeDisplayPolicy::initialDisplayState(
        Platform::instance().operatingSystem(), Platform::instance().runtimeVersion()));
    if (Platform::instance().isAndroid()) {
        m_startupWindow.emplace();
        const auto unsettled = [this] {
            if (m_startupWindow && !m_started)
                m_startupWindow->invalidate();
            m_surfaceFrame = 0;
        };
        connect(m_window, &QWindow::widthChanged, this, unsettled);
        connect(m_window, &QWindow::heightChanged, this, unsettled);
        connect(&Platform::instance(), &Platform::activeChanged, this, unsettled);
    }
    m_window->show();

    prepareDatabase();
}

QString Startup::descriptor()
{
    QFile file(u":/application.xml"_s);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void Startup::setUpDisplay()
{
    Platform &platform = Platform::instance();
    m_stage = std::make_unique<WindowStage>(m_window);
    m_scale.emplace(*m_stage, TavrinAdaptiveScaleManager_v5::Device{platform.isAndroid(), platform.isTablet()});
    connect(m_window, &QWindow::widthChanged, this, [this] { m_scale->updateStageDimensions(); });
    connect(m_window, &QWindow::heightChanged, this, [this] { m_scale->updateStageDimensions(); });
    // Qt sizes the content item to the window at each resize; the stage goes back before the frame is drawn.
    connect(m_window, &QQuickWindow::afterAnimating, this, [this] { m_stage->frame(); });
    if (!platform.isAndroid())
        return;
    m_stage->setResizesForKeyboard(true);
    AndroidWindowInsets::start(platform, [this] { nativeWindowSynchronized(); });
}

void Startup::createViewportGuard()
{
    if (!Platform::instance().isAndroid() || m_viewportGuard)
        return;
    m_viewportGuard = std::make_unique<AndroidViewportGuard>(
        *m_stage, [this] { m_scale->synchronizeAndroidViewport(); },
        AndroidViewportGuard::Options{.clock = m_options.clock ? m_options.clock : &Platform::sinceStart});
    m_viewportGuard->watch(m_window);
}

void Startup::nativeWindowSynchronized()
{
    if (m_startupWindow && !m_started)
        m_startupWindow->invalidate();
    m_surfaceFrame = 0;
    if (m_viewportGuard)
        m_viewportGuard->requestSynchronization(u"native-window-insets"_s);
}

bool Startup::surfaceSettled()
{
    if (!m_viewportGuard)
        return true;
    if (m_surfaceFrame == 0) {
        if (m_viewportGuard->synchronizeNow(u"startup-ready"_s, true))
            m_surfaceFrame = m_frameId;
        return false;
    }
    return m_frameId > m_surfaceFrame + 1;
}

bool Startup::openStore()
{
    try {
        // The store's key may be gone; the user must hear of it before anything is written.
        Platform::instance().secureStore();
        return true;
    } catch (const Failure &failure) {
        // A damaged file or a key that cannot be had: the projects are in the database, so the user may go on
        // with fresh settings and sign in again, or close and mend the cause.
        if (failure.message().startsWith(u"startup."_s)) {
            fail(failure.message(), true);
            return false;
        }
        // A file that could not be written, on a first start on a full disk for instance: the cause, never the path.
        qInfo().noquote() << "[Startup] the settings file could not be written:" << failure.message();
        fail(SeedDatabase::writeFailure(Platform::instance().storageFolder() + u"/secure-store.bin"_s,
                                        u"startup.error.storeWrite"_s));
        return false;
    }
}

void Startup::prepareDatabase()
{
    if (!openStore())
        return;
    try {
        SeedDatabase::prepare(DbTransaction::liveFile(), m_options.seedPath, m_options.recoverRestore);
        m_databaseReady = true;
    } catch (const Failure &failure) {
        // The roll-back of an interrupted restore says its own text.
        const bool keyed = failure.message().startsWith(u"startup."_s) || failure.message().startsWith(u"backup."_s);
        fail(keyed ? failure.message()
                   : SeedDatabase::failureKey(failure, DbTransaction::liveFile(), u"startup.error.database"_s));
    }
}

void Startup::startAfresh()
{
    if (!m_canStartAfresh)
        return;
    try {
        PubValue::resetSecureValues();
    } catch (const Failure &failure) {
        qInfo().noquote() << "[Startup] fresh settings could not be made:" << failure.message();
        fail(SeedDatabase::writeFailure(Platform::instance().storageFolder() + u"/secure-store.bin"_s,
                                        u"startup.error.storeWrite"_s));
        return;
    }
    qInfo("[Startup] the settings file was set aside; start-up goes on with fresh settings");
    m_failure.clear();
    m_canStartAfresh = false;
    Q_EMIT failureChanged();
    prepareDatabase();
    if (m_window)
        m_window->update();
}

void Startup::frame()
{
    if (!m_failure.isEmpty() || !m_splashShown)
        return;
    // The root view is built behind the splash once the splash has been drawn, on Android once the window has settled.
    const auto settled = [this] {
        return !m_startupWindow || m_startupWindow->isReady(m_window->size(), m_clock.now(), m_clock.isActive());
    };
    if (m_databaseReady && !m_rootWanted && settled()) {
        const QString live = DbTransaction::liveFile();
        try {
            SeedDatabase::check(live);
        } catch (const Failure &failure) {
            fail(failure.message());
            return;
        }
        try {
            // The shared connection, which brings the schema up to date.
            DbTransaction::getInstance();
        } catch (const Failure &failure) {
            qInfo().noquote() << "[Startup] the database did not open:" << failure.message();
            fail(SeedDatabase::failureKey(failure, live, u"startup.error.database"_s));
            return;
        }
        // The root view is on its way: from now on the stage is kept right on a phone's changing window.
        createViewportGuard();
        m_rootWanted = true;
        Q_EMIT rootWantedChanged();
    }
    // Its clock runs from the first frame drawn with the root view on its way.
    if (m_rootWanted) {
        m_clock.frameDrawn(++m_frameId);
        Q_EMIT splashChanged();
    }
    if (m_clock.isComplete() && m_rootReady && !m_started && surfaceSettled()) {
        m_started = true;
        m_shell.start();
        m_splashShown = false;
        Q_EMIT splashChanged();
        return;
    }
    // Every frame is drawn while the splash runs, so that its clock keeps going; in the background nothing is drawn.
    if (Platform::instance().isActive())
        m_window->update();
}

void Startup::setActive(bool active)
{
    m_clock.setActive(active);
    // A finger on the glass when the application left, or one from before it came back, ends here. In the
    // background the window is not drawn, and no frame drives the program's work, unless a share sheet or a
    // file picker holds the front, while which the window goes on drawing as it is.
    if (m_window)
        cancelTouches(*m_window);
    // After the hand-over our own timers and animations wait for the return; a share sheet or a file picker in
    // front leaves them running.
    Platform::instance().setSuspended(!active && m_started && !PubValue::NATIVE_SHARE_ACTIVE);
    if (!active)
        return;
    if (m_window)
        m_window->update();
    PubValue::NATIVE_SHARE_ACTIVE = false;
}

void Startup::rootCreated()
{
    m_rootReady = true;
    Platform &platform = Platform::instance();
    if (platform.isAndroid()) {
        // A normal window, kept out of the cutout, under a status bar in the brand's colour.
        platform.setNativeDisplayMode(u"normal"_s, u"cutout_never"_s);
        platform.setStatusBarColor(StatusBarColor);
    }
    if (m_viewportGuard)
        m_viewportGuard->requestSynchronization(u"native-surface-ready"_s);
    if (IOSKeyboardLayout::isRequired(Platform::instance(), descriptor()))
        m_keyboardLayout = std::make_unique<IOSKeyboardLayout>(m_window, *m_stage);
}

void Startup::fail(const QString &key, bool canStartAfresh)
{
    qCritical().noquote() << "[Startup]" << I18n::t(key);
    m_failure = I18n::t(key);
    m_canStartAfresh = canStartAfresh;
    Q_EMIT failureChanged();
}

void Startup::quit()
{
    Q_EMIT finished(exitCode());
}
