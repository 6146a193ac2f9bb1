#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Tab and Shift+Tab in a grid, as a desktop has them: from field to field in reading order along a row, then on to
// the next row's first field (back to the previous row's last), scrolling the row into view. Rows whose fields are
// all switched off are passed over; past the grid's ends the focus goes on to the control beyond the grid.
class GridTabOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Moves the focus on from the field inside `cell`, past the grid's ends to the control before or after it; false
    // when the window has nothing else to focus.
    Q_INVOKABLE static bool step(QQuickItem *cell, bool forward);
    // A field that the window's own chain gave the focus to, from a control before or after it: the row is entered
    // at its first field in reading order (at its last, backwards), not at the field made first.
    Q_INVOKABLE static void enter(QQuickItem *cell, int reason);
    // Gives the focus to the control that follows the grid (precedes it, backwards).
    static bool leave(QQuickItem *list, bool forward);
    // The fields of one row in reading order: its text inputs that are shown and can take the focus.
    static QList<QQuickItem *> fields(QQuickItem *row, bool rightToLeft);
};
