#include "ScreenRegistry.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace ScreenRegistry {

namespace {

QHash<QString, QUrl> &table()
{
    // One line per screen: its id and the file in its module, e.g.
    // {u"mainMenu"_s, QUrl(u"qrc:/qt/qml/Tavrin/Home/Projects.qml"_s)},
    static QHash<QString, QUrl> screens{
        {u"newProject"_s, QUrl(u"qrc:/qt/qml/Tavrin/Editor/NewProjectScreen.qml"_s)},
    };
    return screens;
}

} // namespace

QUrl url(const QString &id)
{
    return table().value(id);
}

void add(const QString &id, const QUrl &url)
{
    table().insert(id, url);
}

void remove(const QString &id)
{
    table().remove(id);
}

} // namespace ScreenRegistry
