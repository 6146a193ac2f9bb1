/*
 * Shares the darkness between two neighbouring spokes of eight and turns it into a grey.
 */
#include "ui/indicators/SpinnerShade.h"

#include <cmath>

double SpinnerShade::weight(double phase, int spoke)
{
    if (!std::isfinite(phase))
        phase = 0;
    // The second fmod lifts negative phases: -0.25 becomes 7.75, giving spoke 7 a weight of 0.25
    // and spoke 0 0.75.
    const double p = std::fmod(std::fmod(phase, 8) + 8, 8);
    const int i = int(std::floor(p));
    const int j = (i + 1) % 8;
    const double f = p - i;
    if (spoke == i)
        return 1 - f;
    return spoke == j ? f : 0;
}

int SpinnerShade::level(double phase, int spoke)
{
    return int(std::lround(217 - 172 * weight(phase, spoke)));
}

QColor SpinnerShade::spokeColor(double phase, int spoke)
{
    const int grey = level(phase, spoke);
    return QColor(grey, grey, grey);
}
