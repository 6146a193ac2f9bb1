#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The arithmetic of bottom sheets: their scale, when a drag closes them and how fast they leave.
class SheetMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr double FlingSpeed = 750;
    static constexpr double LeavingSpeed = 900;

    // Inner sizes of a standalone sheet are design sizes times this.
    Q_INVOKABLE static double scale(double width, double lowest = 0.75);
    // Points per second of a drag that moved that far in that time.
    Q_INVOKABLE static double speed(double distance, double seconds);
    // Whether letting go ends the sheet: far enough down, or flung.
    Q_INVOKABLE static bool closes(double distance, double speed, double sheetHeight, double floor);
    // Milliseconds for a flung sheet to leave, from where it is to the bottom: carrying the fling on and speeding up,
    // or, linearly, at the fling's speed.
    Q_INVOKABLE static int leavingDuration(double remaining, double speed, bool linear = false);
    // The part of a keyboard rectangle that covers the stage, in stage units; empty when none does.
    Q_INVOKABLE static QRectF keyboardOnStage(const QRectF &keyboard, const QRectF &viewport, double stageWidth,
                                              double stageHeight);
};
