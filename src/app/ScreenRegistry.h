#pragma once

#include <QString>
#include <QUrl>

// The QML file of each screen id. A step that builds a screen adds its line to the table in ScreenRegistry.cpp and
// links its module into the application; an id without a file shows an empty panel screen.
namespace ScreenRegistry {

QUrl url(const QString &id);
// For screens that are not in the table, such as those of a test.
void add(const QString &id, const QUrl &url);
void remove(const QString &id);

} // namespace ScreenRegistry
