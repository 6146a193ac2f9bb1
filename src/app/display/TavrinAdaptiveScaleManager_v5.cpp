/*
 * Turns the surface's density and native size into a scale factor, then into a whole-numbered
 * logical stage that fills the window, and hands that to the surface. The static functions hold
 * the arithmetic and keep no state; updateStageDimensions() applies their result.
 */
#include "TavrinAdaptiveScaleManager_v5.h"

#include "StageSurface.h"

#include <cmath>

TavrinAdaptiveScaleManager_v5::TavrinAdaptiveScaleManager_v5(StageSurface &surface, Device device)
    : m_surface(surface)
    , m_device(device)
    , m_factor(surface.density())
{
    updateStageDimensions();
}

double TavrinAdaptiveScaleManager_v5::calculateScaleFactor(double base, QSizeF native, Device device)
{
    const double w = native.width();
    if (!ENABLE_ANDROID_PHONE_OPTIMIZATION || !device.android || device.tablet || !(base > 0) || !(w > 0)
        || !(native.height() > w))
        return base;
    // The three ranges join without a jump. At base 3, a width of 1020 is 340 units and becomes
    // 340 + 50 * 20 / 40 = 365; a width of 1080 is 360 units and becomes 390.
    const double lw = w / base;
    double target = lw;
    if (lw > NARROW_WIDTH && lw < NORMAL_WIDTH)
        target = lw + (TARGET_WIDTH - lw) * (lw - NARROW_WIDTH) / (NORMAL_WIDTH - NARROW_WIDTH);
    else if (lw >= NORMAL_WIDTH && lw < TARGET_WIDTH)
        target = TARGET_WIDTH;
    return w / target;
}

std::optional<TavrinAdaptiveScaleManager_v5::Stage> TavrinAdaptiveScaleManager_v5::stageFor(double base, QSizeF native,
                                                                                            Device device)
{
    const double w = native.width();
    const double h = native.height();
    if (!device.android || !(w > 0) || !(h > 0))
        return std::nullopt;
    const double factor = calculateScaleFactor(base, native, device);
    // Halves round upwards.
    const int lw = std::max(1, int(std::floor(w / factor + 0.5)));
    // The height is divided by the scale that the rounded width really gives, so both axes agree
    // to within rounding: 1080 x 2340 at base 3 yields 390 x 845.
    const double unit = w / lw;
    const int lh = std::max(1, int(std::floor(h / unit + 0.5)));
    return Stage{QSize(lw, lh), QRectF(0, 0, w, h)};
}

void TavrinAdaptiveScaleManager_v5::updateStageDimensions()
{
    const double base = m_surface.density();
    const QSizeF native = m_surface.nativeSize();
    const auto stage = stageFor(base, native, m_device);
    if (!stage) {
        // Without a stage of its own the surface is left untouched and the factor follows the
        // density.
        m_factor = base;
        return;
    }
    m_factor = calculateScaleFactor(base, native, m_device);
    m_surface.setStage(stage->logical, stage->viewport);
}

void TavrinAdaptiveScaleManager_v5::synchronizeAndroidViewport()
{
    if (m_device.android)
        updateStageDimensions();
}
