#pragma once

#include <QRectF>
#include <QSizeF>

// The display as the scale manager, the viewport guard and the keyboard panning see it: a native window in pixels,
// a logical stage in scene units, and the viewport in native pixels where the stage is drawn.
class StageSurface
{
public:
    virtual ~StageSurface() = default;

    virtual QSizeF nativeSize() const = 0;
    virtual QSizeF logicalSize() const = 0;
    virtual QRectF viewport() const = 0;
    // Native pixels per window unit, the system's own density.
    virtual double density() const = 0;
    virtual void setStage(const QSizeF &logical, const QRectF &viewport) = 0;
    virtual void setViewport(const QRectF &viewport) = 0;
    // Where the drawing surface starts on the native window.
    virtual QPointF surfacePosition() const { return {}; }
    virtual bool isContextValid() const { return true; }
    virtual void refreshSurface(const QRectF &area) { Q_UNUSED(area); }
    virtual void cancelTouches() {}
    virtual void requestRedraw() {}
};
