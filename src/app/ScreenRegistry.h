#pragma once

#include <QString>
#include <QUrl>

// The QML file of each screen id. A step that builds a screen adds its line to the table in ScreenRegistry.cpp and
// links its module into the application; an id without a file shows an empty panel screen.
//
// A screen is made afresh at every visit, with no arguments, and destroyed when the next one is on show. It talks to
// the shell only through `signal dispatched(string name)`, naming an event of its row of the navigation table or
// "showMenu". It hears the back key (Escape, or a phone's back key) through `function back()`, called when no popup
// took the key; it closes its own sheets first. The shell also calls `stopSessionRequests()` on the home screen at
// sign-out and `showCompletionError()` on the guide, where they exist; the guided tour calls the hooks that
// tour/TourShell.h lists on the home screen, the editor and the viewer.
namespace ScreenRegistry {

QUrl url(const QString &id);
// For screens that are not in the table, such as those of a test.
void add(const QString &id, const QUrl &url);
void remove(const QString &id);

} // namespace ScreenRegistry
