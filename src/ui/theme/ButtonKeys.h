#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Enter presses a button as Space does, so that the button's own key handling toggles, presses and clicks it.
class ButtonKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Nothing for a button that is switched off or hidden.
    Q_INVOKABLE static void press(QQuickItem *button);
    // Enter opens a picker's closed list as Space does; the release of that Enter is the picker's, so the list does
    // not take it for a choice and close at once. With the list open, Enter chooses as before.
    Q_INVOKABLE static void opensOnEnter(QQuickItem *picker);
};
