#pragma once

#include "StageSurface.h"

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

// The stage of a Quick window: its content item, sized in scene units and scaled onto the window. Qt gives the
// content item the window's size at each resize; the stage is set again afterwards, on the next frame.
class WindowStage : public QObject, public StageSurface
{
    Q_OBJECT

public:
    explicit WindowStage(QQuickWindow *window);

    QSizeF nativeSize() const override;
    QSizeF logicalSize() const override;
    QRectF viewport() const override;
    double density() const override;
    void setStage(const QSizeF &logical, const QRectF &viewport) override;
    void setViewport(const QRectF &viewport) override;
    bool isContextValid() const override;
    void cancelTouches() override;
    void requestRedraw() override;

    // As an Android window does, the native window ends at the soft keyboard's top edge while the keyboard is open,
    // and the focused field is scrolled into what is left.
    void setResizesForKeyboard(bool resizes);

    // Whether the window has kept the stage that was last set; false after Qt resized the content item.
    bool holds() const;
    // On each frame: puts a stage that Qt undid back, and tells the platform where the scene is.
    void frame();

private:
    void apply();
    void publish();
    QQuickItem *overlay() const;
    void revealFocus();

    bool m_resizesForKeyboard = false;
    // Frames to wait before the focused field is scrolled into view, so that the layouts have caught up; 0 for none.
    int m_revealIn = 0;

    QPointer<QQuickWindow> m_window;
    QSizeF m_logical;
    QRectF m_viewport;
};
