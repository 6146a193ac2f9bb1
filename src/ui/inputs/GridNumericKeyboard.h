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
    Q_PROPERTY(int decimalHints READ decimalHints CONSTANT)

public:
    using QObject::QObject;

    static QString typeForRuntime(const QString &os, const QString &version, const QString &manufacturer);
    // For the running device, as the platform layer knows it.
    static QString type();
    // The input method hints that ask for that keyboard, for whole numbers.
    static int inputHints();
    // For lengths: Android's number keyboard then has its decimal key.
    static int decimalHints();
    // The plain number keyboard on every device, never the decimal keypad, whose iPhone form has no return key.
    Q_INVOKABLE static int numberHints(bool decimal);
};
