#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The digit rules that the code inputs, the phone input and the SMS reader share.
class OtpDigits : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int Length = 4;
    static constexpr int Countdown = 120;

    using QObject::QObject;

    // Persian and Arabic-Indic digits as ASCII ones; every other character dropped.
    Q_INVOKABLE static QString normalize(const QString &value);
    // The four-digit code in an SMS: after a keyword when there is one, else the first lone group of four digits.
    static std::optional<QString> extract(const QString &message);
    // Seconds as "MM:SS".
    Q_INVOKABLE static QString clock(int seconds);
};
