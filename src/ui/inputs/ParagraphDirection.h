#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The paragraph level of a field. Qt's fields take it from the first strong letter of their text unless they are
// told otherwise, so "AB سلام" would lay out left to right in a Persian screen: a one-line field is told by the
// direction key of a keyboard, a field of several lines by its document's text option.
class ParagraphDirection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void set(QQuickItem *field, bool rightToLeft);
};
