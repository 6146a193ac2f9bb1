/*
 * Finds where an event leads by searching a fixed list of rows, each holding a screen, an event
 * and their route. Both must match, since one event can differ by screen: "newProject" leaves
 * "mainMenu" with a black fade but "duzova" with a cube turn. MainApp::dispatch() asks route(),
 * and MainApp::follow() acts on the answer.
 */
#include "Navigation.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace Navigation {

namespace {

struct Entry
{
    QString screen;
    QString event;
    Route route;
};

const QList<Entry> &table()
{
    using enum Action;
    using enum Transition;
    // Built once, at the first call. The action matters beyond the target: GotoNewProject also
    // makes the shell close its popups, while BacktoNewProject shows the same screen and leaves
    // them alone.
    static const QList<Entry> entries{
        {u"login"_s, u"startScreen"_s, {GotoStartScreenFromLogin, u"mainMenu"_s, BlackFade}},
        {u"guide"_s, u"guideCompleted"_s, {GuideCompleted, u"login"_s, WhiteFade}},
        {u"mainMenu"_s, u"newProject"_s, {GotoNewProject, u"newProject"_s, BlackFade}},
        {u"mainMenu"_s, u"viewMap"_s, {GotoDuzovaPage, u"duzova"_s, CubeRight}},
        {u"mainMenu"_s, u"settingsPage"_s, {GotoSettingPage, u"settings"_s, BlackFade}},
        {u"mainMenu"_s, u"pagesPage"_s, {GotoPagesPage, u"pages"_s, BlackFade}},
        {u"mainMenu"_s, u"storePage"_s, {GotoStorePage, u"store"_s, BlackFade}},
        {u"mainMenu"_s, u"notificationsPage"_s, {GotoNotifications, u"notifications"_s, Slide}},
        {u"mainMenu"_s, u"projectsLoginRequired"_s, {GotoLogin, u"login"_s, BlackFade}},
        {u"notifications"_s, u"complete"_s, {GotoMain, u"mainMenu"_s, Slide}},
        {u"duzova"_s, u"newProject"_s, {BacktoNewProject, u"newProject"_s, CubeLeft}},
        {u"newProject"_s, u"complete"_s, {GotoStartScreen, u"mainMenu"_s, BlackFade}},
        {u"newProject"_s, u"duzovaPage"_s, {GotoDuzovaPage, u"duzova"_s, CubeRight}},
        {u"newProject"_s, u"pagesPage"_s, {GotoPagesPage, u"pages"_s, BlackFade}},
        {u"newProject"_s, u"storePage"_s, {GotoStorePage, u"store"_s, BlackFade}},
        {u"settings"_s, u"complete"_s, {GotoMain, u"mainMenu"_s, Slide}},
        {u"settings"_s, u"newProject"_s, {GotoNewProject, u"newProject"_s, BlackFade}},
        {u"store"_s, u"complete"_s, {GotoMain, u"mainMenu"_s, Slide}},
        {u"store"_s, u"newProject"_s, {GotoNewProject, u"newProject"_s, BlackFade}},
        {u"store"_s, u"warehouseReportPage"_s, {GotoWarehouseReport, u"warehouseReport"_s, BlackFade}},
        {u"warehouseReport"_s, u"storePage"_s, {GotoStorePage, u"store"_s, BlackFade}},
        {u"pages"_s, u"complete"_s, {GotoMain, u"mainMenu"_s, Slide}},
        {u"pages"_s, u"newProject"_s, {GotoNewProject, u"newProject"_s, BlackFade}},
    };
    return entries;
}

} // namespace

// A new screen needs its id here, its rows in table() and its file in ScreenRegistry.cpp.
const QStringList &screenIds()
{
    static const QStringList ids{u"login"_s,      u"guide"_s,    u"mainMenu"_s, u"notifications"_s,   u"duzova"_s,
                                 u"newProject"_s, u"settings"_s, u"store"_s,    u"warehouseReport"_s, u"pages"_s};
    return ids;
}

// The first matching row wins, so a second row for the same screen and event would never be
// reached. Names are compared with case.
std::optional<Route> route(const QString &screen, const QString &event)
{
    for (const Entry &entry : table())
        if (entry.screen == screen && entry.event == event)
            return entry.route;
    return std::nullopt;
}

} // namespace Navigation
