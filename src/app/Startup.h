#pragma once

#include "AndroidStartupWindow.h"
#include "MainApp.h"
#include "SeedDatabase.h"
#include "SplashClock.h"
#include "display/AndroidViewportGuard.h"
#include "display/IOSKeyboardLayout.h"
#include "display/TavrinAdaptiveScaleManager_v5.h"
#include "display/WindowStage.h"

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <memory>

struct StartupOptions
{
    // Milliseconds; the runtime's clock, since the program started, when empty.
    SplashClock::Clock clock;
    QString seedPath = QStringLiteral(":/db/tavrin.db");
    SeedDatabase::RestoreRecovery recoverRestore;
    ShellHooks hooks;
};

// Carries the application from its window to the first screen: the splash first, then the database file, the root view
// behind the splash, and the hand-over once the splash has run its active time.
class Startup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program makes its start-up")
    Q_PROPERTY(double splashProgress READ splashProgress NOTIFY splashChanged)
    Q_PROPERTY(bool splashShown READ splashShown NOTIFY splashChanged)
    Q_PROPERTY(bool rootWanted READ rootWanted NOTIFY rootWantedChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    // The failure is the settings file's, which fresh settings get past.
    Q_PROPERTY(bool canStartAfresh READ canStartAfresh NOTIFY failureChanged)
    Q_PROPERTY(MainApp *shell READ shell CONSTANT)

public:
    using Options = StartupOptions;

    explicit Startup(Options options = {});
    ~Startup() override;

    // About 480 x 840, less on a screen that cannot hold it.
    static QSize initialWindowSize(QSize available);

    // Opens the window with the splash. The platform must exist.
    void start();

    QQuickWindow *window() const { return m_window; }
    // Android only.
    AndroidViewportGuard *viewportGuard() const { return m_viewportGuard.get(); }
    // Only on an iPhone whose descriptor leaves the panning to the program.
    IOSKeyboardLayout *keyboardLayout() const { return m_keyboardLayout.get(); }
    // The application's descriptor, read from the package.
    static QString descriptor();
    QQmlEngine &engine() { return m_engine; }
    MainApp *shell() { return &m_shell; }
    bool isStarted() const { return m_started; }
    // Not 0 once start-up has failed.
    int exitCode() const { return m_failure.isEmpty() ? 0 : 1; }

    double splashProgress() const { return m_clock.progress(); }
    bool splashShown() const { return m_splashShown; }
    bool rootWanted() const { return m_rootWanted; }
    QString failure() const { return m_failure; }
    bool canStartAfresh() const { return m_canStartAfresh; }

    Q_INVOKABLE void rootCreated();
    // The user has read the failure.
    Q_INVOKABLE void quit();
    // The settings file that could not be opened is set aside and start-up goes on with empty settings; the
    // database stays as it is.
    Q_INVOKABLE void startAfresh();

Q_SIGNALS:
    void splashChanged();
    void rootWantedChanged();
    void failureChanged();
    void finished(int exitCode);

private:
    void frame();
    void setActive(bool active);
    void prepareDatabase();
    bool openStore();
    void fail(const QString &key, bool canStartAfresh = false);
    void setUpDisplay();
    // Android only, once the root view is wanted.
    void createViewportGuard();
    void nativeWindowSynchronized();
    // On Android the stage is set once more, and drawn twice, before the first screen shows.
    bool surfaceSettled();

    Options m_options;
    SplashClock m_clock;
    // Only on Android.
    std::optional<AndroidStartupWindow> m_startupWindow;
    MainApp m_shell;
    // After the shell, so that the window goes first.
    QQmlApplicationEngine m_engine;
    QPointer<QQuickWindow> m_window;
    std::unique_ptr<WindowStage> m_stage;
    std::optional<TavrinAdaptiveScaleManager_v5> m_scale;
    std::unique_ptr<AndroidViewportGuard> m_viewportGuard;
    std::unique_ptr<IOSKeyboardLayout> m_keyboardLayout;
    qint64 m_surfaceFrame = 0;
    qint64 m_frameId = 0;
    bool m_databaseReady = false;
    bool m_rootWanted = false;
    bool m_rootReady = false;
    bool m_started = false;
    bool m_splashShown = true;
    QString m_failure;
    bool m_canStartAfresh = false;
};
