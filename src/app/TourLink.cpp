/*
 * Lets the tour read the shell and its root view, and passes the tour's commands on to the shell.
 * Nothing is cached: each answer is looked up when asked, and without a root view there is no
 * window, no screen object, no running transition and no open drawer.
 */
#include "TourLink.h"

#include "MainApp.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

TourLink::TourLink(MainApp &shell)
    : m_shell(shell)
{
}

TourShell::Screen TourLink::screen() const
{
    const QString id = m_shell.screen();
    if (id == u"mainMenu")
        return Screen::Home;
    if (id == u"newProject")
        return Screen::Editor;
    if (id == u"duzova")
        return Screen::Viewer;
    return Screen::Other;
}

QObject *TourLink::screenObject() const
{
    QQuickItem *view = m_shell.view();
    return view ? view->property("screen").value<QObject *>() : nullptr;
}

bool TourLink::transitionRunning() const
{
    const QObject *navigator = named("screenNavigator");
    return navigator && navigator->property("busy").toBool();
}

bool TourLink::drawerOpen() const
{
    const QObject *drawer = named("sideDrawer");
    // A drawer that is still sliding, at 0.1 say, already counts as open.
    return drawer && drawer->property("position").toReal() > 0;
}

bool TourLink::drawerGesture() const
{
    return m_shell.drawerGesture();
}

void TourLink::setDrawerGesture(bool enabled)
{
    m_shell.setDrawerGesture(enabled);
}

QQuickWindow *TourLink::window() const
{
    QQuickItem *view = m_shell.view();
    return view ? view->window() : nullptr;
}

void TourLink::goHome()
{
    m_shell.gotoMain();
}

void TourLink::dispatch(const QString &event)
{
    m_shell.dispatch(event);
}

QObject *TourLink::named(const char *name) const
{
    QQuickItem *view = m_shell.view();
    // Looks only at the root view's direct children; one nested deeper would read as missing.
    return view ? view->findChild<QObject *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}
