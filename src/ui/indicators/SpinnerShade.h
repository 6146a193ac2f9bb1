#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The grey of each spoke of the loading spinner at a phase: the spoke at the phase is dark, the next one takes
// over as the phase moves on.
class SpinnerShade : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // 1 for the spoke at the phase, blending into the next one; 0 for the others.
    Q_INVOKABLE static double weight(double phase, int spoke);
    // From 217 (weight 0) to 45 (weight 1) on every channel.
    Q_INVOKABLE static int level(double phase, int spoke);
    Q_INVOKABLE static QColor spokeColor(double phase, int spoke);
};
