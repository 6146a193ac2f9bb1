#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Which screen an event of the screen on show leads to, and how it gets there. Screens only name events; this table
// alone knows where they go.
namespace Navigation {
Q_NAMESPACE
QML_ELEMENT

enum class Transition { None, BlackFade, WhiteFade, Slide, CubeRight, CubeLeft };
Q_ENUM_NS(Transition)

enum class Action {
    GotoStartScreenFromLogin,
    GuideCompleted,
    GotoNewProject,
    GotoStartScreen,
    GotoMain,
    GotoNotifications,
    GotoSettingPage,
    GotoPagesPage,
    GotoStorePage,
    GotoWarehouseReport,
    GotoDuzovaPage,
    BacktoNewProject,
    GotoLogin,
};

struct Route
{
    Action action;
    QString target;
    Transition transition;
};

// The screen ids, in the order in which they are registered.
const QStringList &screenIds();

// Nothing for an event that the screen does not send.
std::optional<Route> route(const QString &screen, const QString &event);

} // namespace Navigation
