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
};
