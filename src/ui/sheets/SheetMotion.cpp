/*
 * Stateless arithmetic for sheets: sizes, drag speeds, closing thresholds, leaving times and the
 * keyboard's overlap.
 */
#include "ui/sheets/SheetMotion.h"

#include <algorithm>
#include <cmath>

double SheetMotion::scale(double width, double lowest)
{
    // A width of 480 gives 1, and 600 would give 1.25 but stops at 1.15; lowest must not exceed
    // that, as std::clamp requires.
    return std::clamp(width / 480, lowest, 1.15);
}

double SheetMotion::speed(double distance, double seconds)
{
    // The lower bound avoids a division by zero.
    return distance / std::max(0.001, seconds);
}

bool SheetMotion::closes(double distance, double speed, double sheetHeight, double floor)
{
    // With a height of 500 and a floor of 60, a slow drag closes from 90 on.
    return distance >= std::max(floor, 0.18 * sheetHeight) || speed >= FlingSpeed;
}

int SheetMotion::leavingDuration(double remaining, double speed, bool linear)
{
    const double time = std::max(1.0, remaining) / std::max(LeavingSpeed, speed);
    // With 450 remaining at speed 1200, time is 0.375 s: 375 ms linearly, 206 ms otherwise.
    const double seconds = linear ? std::clamp(time, 0.16, 0.38) : std::clamp(0.55 * time, 0.12, 0.45);
    return int(std::lround(seconds * 1000));
}

QRectF SheetMotion::keyboardOnStage(const QRectF &keyboard, const QRectF &viewport, double stageWidth,
                                    double stageHeight)
{
    const bool finite = std::isfinite(keyboard.x()) && std::isfinite(keyboard.y()) && std::isfinite(keyboard.width())
        && std::isfinite(keyboard.height());
    if (!finite || keyboard.width() <= 0 || keyboard.height() <= 0 || viewport.width() <= 0 || viewport.height() <= 0
        || stageWidth <= 0 || stageHeight <= 0)
        return {};
    const double sx = stageWidth / viewport.width();
    const double sy = stageHeight / viewport.height();
    const QRectF converted((keyboard.x() - viewport.x()) * sx, (keyboard.y() - viewport.y()) * sy,
                           keyboard.width() * sx, keyboard.height() * sy);
    // The cut comes after scaling, when both rectangles are in stage units.
    const QRectF cut = converted.intersected(QRectF(0, 0, stageWidth, stageHeight));
    return cut.width() > 0 && cut.height() > 0 ? cut : QRectF();
}
