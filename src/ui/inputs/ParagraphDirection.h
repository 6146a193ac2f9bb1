#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The paragraph level of a field. Qt's fields take it from the first strong letter of their text unless they are
// told otherwise, so "AB سلام" would lay out left to right in a Persian screen. A one-line field is told by the
// direction key of a keyboard; a field of several lines keeps the level in each paragraph's format, every paragraph
// that it will ever hold.
class ParagraphDirection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void set(QQuickItem *field, bool rightToLeft);
};
