#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Enter presses a button as Space does, so that the button's own key handling toggles, presses and clicks it. A key
// held down presses it once: its auto-repeated presses press nothing, so that an Enter held on a button that opens a
// question or a view does not go on to answer it or press what comes next.
class ButtonKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Nothing for a button that is switched off or hidden, nor for an auto-repeated key event.
    Q_INVOKABLE static void press(QQuickItem *button, QObject *keyEvent = nullptr);
    // Enter opens a picker's closed list as Space does; the release of that Enter is the picker's, so the list does
    // not take it for a choice and close at once. With the list open, Enter chooses as before.
    Q_INVOKABLE static void opensOnEnter(QQuickItem *picker);
};
