#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One number of the settings: its range and step, the held value and how it reads on screen. Every change that a
// user makes goes through here, so that snapping, clamping and the text are decided in one place.
class SettingValue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings page")
    Q_PROPERTY(double minimum READ minimum CONSTANT)
    Q_PROPERTY(double maximum READ maximum CONSTANT)
    Q_PROPERTY(double step READ step NOTIFY changed)
    Q_PROPERTY(double value READ value NOTIFY changed)
    Q_PROPERTY(bool area READ area CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    // The maximum is held to 999 whatever is asked.
    SettingValue(double value, double minimum, double maximum, double step, bool area = false,
                 QObject *parent = nullptr);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double step() const { return m_step; }
    double value() const { return m_value; }
    bool area() const { return m_area; }
    // One decimal, or none for a length in millimetres; Persian digits in right-to-left layouts.
    QString text() const;

    // Snaps to the step counted from the minimum, halves up, then clamps. True when the held value changed.
    bool assign(double value);
    // Lengths take whole millimetres or tenths of a centimetre; the number itself is never converted.
    void useMillimetres(bool millimetres);

    // One step of plus (1) or minus (-1); reports edited() when the value moved.
    Q_INVOKABLE bool adjust(int direction);
    // Typed text: ignored unless it is a number; reports edited() when the value moved.
    Q_INVOKABLE bool enter(const QString &typed);

    // A number, or NaN: digits with at most one point, in any of the three digit sets, "," and "،" read as points.
    static double parse(const QString &text);
    static QString display(double value, bool integerOnly, bool rightToLeft);
    // The value's font size so that a text of that width at 15 points fits the free width, never below 9.
    Q_INVOKABLE static double fontSize(double freeWidth, double widthAt15);

Q_SIGNALS:
    void changed();
    // A change by the user, which the page saves.
    void edited();

private:
    double m_minimum;
    double m_maximum;
    double m_step;
    double m_value = 0;
    bool m_area;
    bool m_millimetres = false;
};
