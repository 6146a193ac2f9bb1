#include "ScreenRegistry.h"

#include <QHash>
#include <QtQml/qqmlextensionplugin.h>

// The screens' modules are static: their types are brought in with the table that names their files.
Q_IMPORT_QML_PLUGIN(Tavrin_HomePlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_InventoryPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_EditorPlugin)

using namespace Qt::StringLiterals;

namespace ScreenRegistry {

namespace {

QHash<QString, QUrl> &table()
{
    // One line per screen: its id and the file in its module.
    static QHash<QString, QUrl> screens{
        {u"login"_s, QUrl(u"qrc:/qt/qml/Tavrin/Account/LoginScreen.qml"_s)},
        {u"guide"_s, QUrl(u"qrc:/qt/qml/Tavrin/Settings/Guide.qml"_s)},
        {u"mainMenu"_s, QUrl(u"qrc:/qt/qml/Tavrin/Home/HomeScreen.qml"_s)},
        {u"notifications"_s, QUrl(u"qrc:/qt/qml/Tavrin/Home/NotificationsScreen.qml"_s)},
        {u"store"_s, QUrl(u"qrc:/qt/qml/Tavrin/Inventory/Store.qml"_s)},
        {u"warehouseReport"_s, QUrl(u"qrc:/qt/qml/Tavrin/Inventory/WarehouseReport.qml"_s)},
        {u"pages"_s, QUrl(u"qrc:/qt/qml/Tavrin/Inventory/Pages.qml"_s)},
        {u"duzova"_s, QUrl(u"qrc:/qt/qml/Tavrin/Viewer/DuzovaPage.qml"_s)},
        {u"settings"_s, QUrl(u"qrc:/qt/qml/Tavrin/Settings/Settings.qml"_s)},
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
