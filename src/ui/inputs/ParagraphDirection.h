#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The paragraph level of a one-line field. Qt's field takes it from the first strong letter of its text unless it is
// told otherwise, and the one way to tell it is the direction key of a keyboard; so "AB سلام" would lay out left to
// right in a Persian screen.
class ParagraphDirection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void set(QQuickItem *field, bool rightToLeft);
};
