#include "ScreenRegistry.h"

#include <QHash>
#include <QtQml/qqmlextensionplugin.h>

// The modules of the screens in the table.
Q_IMPORT_QML_PLUGIN(Tavrin_SettingsPlugin)

using namespace Qt::StringLiterals;

namespace ScreenRegistry {

namespace {

QHash<QString, QUrl> &table()
{
    // One line per screen: its id and the file in its module, e.g.
    // {u"mainMenu"_s, QUrl(u"qrc:/qt/qml/Tavrin/Home/Projects.qml"_s)},
    static QHash<QString, QUrl> screens{
        {u"settings"_s, QUrl(u"qrc:/qt/qml/Tavrin/Settings/Settings.qml"_s)},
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
