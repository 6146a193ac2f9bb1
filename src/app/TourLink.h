#pragma once

#include "tour/TourShell.h"

#include <QPointer>

class MainApp;
class QQuickItem;

// The shell as the tour sees it: the root view's screen, navigator and drawer, and the shell's navigation.
class TourLink : public TourShell
{
public:
    explicit TourLink(MainApp &shell);

    Screen screen() const override;
    QObject *screenObject() const override;
    bool transitionRunning() const override;
    bool drawerOpen() const override;
    bool drawerGesture() const override;
    void setDrawerGesture(bool enabled) override;
    QQuickWindow *window() const override;
    void goHome() override;
    void dispatch(const QString &event) override;

private:
    QObject *named(const char *name) const;

    MainApp &m_shell;
};
