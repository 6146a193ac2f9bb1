#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which soft keyboard numeric entry asks for: the decimal keypad on iOS, the number keyboard elsewhere.
class GridNumericKeyboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(int inputHints READ inputHints CONSTANT)

public:
    using QObject::QObject;

    static QString typeForRuntime(const QString &os, const QString &version, const QString &manufacturer);
    // For the running device, as the platform layer knows it.
    static QString type();
    // The input method hints that ask for that keyboard.
    static int inputHints();
};
