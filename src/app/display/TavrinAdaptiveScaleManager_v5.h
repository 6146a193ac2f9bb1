#pragma once

#include <QRectF>
#include <QSize>
#include <optional>

class StageSurface;

// Maps the stage onto the window. Qt's own density decides everywhere but on portrait Android phones, where narrow
// screens get a logical width widened towards 390, so that the phone layouts fit and controls come out smaller.
class TavrinAdaptiveScaleManager_v5
{
public:
    static constexpr double NARROW_WIDTH = 320;
    static constexpr double NORMAL_WIDTH = 360;
    static constexpr double TARGET_WIDTH = 390;
    static constexpr bool ENABLE_ANDROID_PHONE_OPTIMIZATION = true;

    struct Device
    {
        bool android = false;
        bool tablet = false;
    };

    struct Stage
    {
        QSize logical;
        QRectF viewport;
    };

    TavrinAdaptiveScaleManager_v5(StageSurface &surface, Device device);

    // Native pixels per logical unit, from the system's density and the native window in pixels.
    static double calculateScaleFactor(double base, QSizeF native, Device device);
    // The logical stage and viewport for a native window; empty when Qt's own mapping holds.
    static std::optional<Stage> stageFor(double base, QSizeF native, Device device);

    double scaleFactor() const { return m_factor; }
    // The logical-size update, at creation and on every resize of the window.
    void updateStageDimensions();
    // On Android the update at once; elsewhere nothing.
    void synchronizeAndroidViewport();

private:
    StageSurface &m_surface;
    Device m_device;
    double m_factor = 1;
};
