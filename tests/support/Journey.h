#pragma once

#include "app/Startup.h"
#include "support/TestDevice.h"
#include "support/WindowDriver.h"

#include <QQuickItem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The real application in this process, on the empty folders of a test device, driven by mouse and keys. Its splash
// runs on a clock that only the journey moves. Any QML warning fails the test.
class Journey : public WindowDriver
{
public:
    explicit Journey(const QString &platformName = {});
    ~Journey();

    TestDevice &device() { return m_device; }
    StartupOptions &options() { return m_options; }
    // Opens the window; the splash stands still until the clock moves.
    void start();
    // Moves the splash to its end and waits for the first screen.
    bool passSplash();
    // Skips the splash's preparation, opens the window and passes the splash; the first screen must be the home, so
    // the user must be signed in already.
    testing::AssertionResult startOnHome();
    // Stores what a sign-in leaves behind, for the workshop "نجاری آزادی", without asking a service.
    static void storeSignIn();
    // On the login screen: asks a code for the phone, then enters it as below.
    testing::AssertionResult signIn(const QString &phone, const std::function<QString()> &sentCode,
                                    const QString &codeShot = {});
    // Once a code is asked for: types the one the service sent, takes the picture codeShot of it when one is named,
    // and waits for the home.
    testing::AssertionResult enterCode(const std::function<QString()> &sentCode, const QString &codeShot = {});
    // Scrolls the editor to its end and presses its optimize button.
    void pressOptimize();
    // Waits for the viewer of a result and for its first drawing.
    testing::AssertionResult viewerDrawn();
    void advanceClock(qint64 ms) { *m_now += ms; }

    Startup &startup() { return *m_startup; }
    MainApp &shell() { return *m_startup->shell(); }
    QQuickWindow *window() const override { return m_startup ? m_startup->window() : nullptr; }

    // Waits for it to be visible, and fails the test when it does not come.
    QQuickItem *item(const QString &objectName, int timeoutMs = 3000);
    // Opens a drawer row's sheet once the drawer is gone.
    testing::AssertionResult openFromDrawer(const QString &action);
    // Picks a row of an open picker's drop-down list.
    bool pick(const QString &pickerName, int row);
    // Scrolls the page until the item stands inside it.
    QQuickItem *shown(const QString &name, const QString &pageName);
    // Opens the home's add sheet and waits for it to rest where it can be touched; gives its submit button.
    QQuickItem *openAddProjectSheet();
    void resize(QSize size);

    QStringList takeWarnings();

private:
    TestDevice m_device;
    std::shared_ptr<qint64> m_now = std::make_shared<qint64>(0);
    StartupOptions m_options;
    std::unique_ptr<Startup> m_startup;
    QmlWarnings m_warnings;
};
