#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <optional>

class Platform;
class QQuickItem;
class QQuickWindow;
class StageSurface;

// When the application's descriptor keeps the system from panning, the iPhone's keyboard would cover the field being
// edited. This moves the viewport up just far enough for the field and a margin to clear the keyboard, follows them
// on every frame and moves back when the keyboard closes. The stage and its controls stay where they are.
class IOSKeyboardLayout : public QObject
{
    Q_OBJECT

public:
    static constexpr double Margin = 8;
    // The bar that stands on the decimal keypad.
    static constexpr double AccessoryHeight = 44;

    IOSKeyboardLayout(QQuickWindow *window, StageSurface &surface);

    static bool isRequired(const Platform &platform, const QString &descriptor);
    static bool descriptorDisablesPanning(const QString &descriptor);
    // Native pixels to move up: bounds in stage units, the unpanned viewport and the keyboard in native pixels.
    static double requiredPan(std::optional<QRectF> bounds, std::optional<QRectF> viewPort, double stageHeight,
                              std::optional<QRectF> keyboardRect, double margin = Margin);

    double panPixels() const { return m_panPixels; }
    // Once per frame, and after the keyboard opened.
    void update();

private:
    void keyboardChanged();
    void focusChanged();
    QQuickItem *currentField();
    bool isAvailable(QQuickItem *item) const;
    QQuickItem *findFocused(QQuickItem *item) const;
    void pan(double pixels);

    QPointer<QQuickWindow> m_window;
    StageSurface &m_surface;
    bool m_closed = true;
    double m_panPixels = 0;
    QPointer<QQuickItem> m_focused;
};
