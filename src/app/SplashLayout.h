#pragma once

#include <QRectF>
#include <QSizeF>
#include <array>
#include <optional>

// Where the splash artwork goes in a window: fitted between the insets, its outermost lines stretched to the window's
// edges and its corner colours filling the corners, so that the whole window is covered at any shape.
struct SplashLayout
{
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    QRectF artwork;
    // Empty where the artwork touches that edge.
    QRectF left, right, top, bottom;
    std::array<QRectF, 4> corners;

    // Empty for a window without area.
    static std::optional<SplashLayout> fit(QSizeF view, QSizeF artwork, double topInset = 0, double bottomInset = 0);
};

// How the animation's design square of 512 units sits on the artwork, in artwork pixels.
struct SplashPlacement
{
    static constexpr double DesignSize = 512;

    double scale = 1;
    double x = 0;
    double y = 0;
    // The rectangle, in design units, that the pieces start in.
    QRectF startBounds;

    static SplashPlacement onArtwork(QSizeF artwork);
};
