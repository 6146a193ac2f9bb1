/*
 * Pure geometry for the splash: fit() divides a window into the artwork, four edge strips and four
 * corners that meet without gaps, and onArtwork() places the animation's square on the artwork
 * independently of the window.
 */
#include "SplashLayout.h"

#include <algorithm>

std::optional<SplashLayout> SplashLayout::fit(QSizeF view, QSizeF artwork, double topInset, double bottomInset)
{
    const double width = view.width();
    const double height = view.height();
    // Written as negations so that a NaN size is refused too.
    if (!(width > 0) || !(height > 0) || artwork.isEmpty())
        return std::nullopt;
    // At a quarter of the height at most for each inset, at least half the height is left for the
    // artwork.
    topInset = std::clamp(topInset, 0.0, height / 4);
    bottomInset = std::clamp(bottomInset, 0.0, height / 4);

    const double band = height - topInset - bottomInset;
    // The smaller ratio keeps the whole artwork visible: 100 by 200 in a 300 by 400 band scales by
    // 2, leaving 50 on either side.
    const double scale = std::min(width / artwork.width(), band / artwork.height());
    const double w = artwork.width() * scale;
    const double h = artwork.height() * scale;
    const double x = (width - w) / 2;
    const double y = topInset + (band - h) / 2;
    const double r = x + w;
    const double b = y + h;

    // A strip or corner without width or height is simply not drawn.
    const auto rect = [](double left, double top, double right, double bottom) {
        return right > left && bottom > top ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
    };
    SplashLayout layout;
    layout.artwork = QRectF(x, y, w, h);
    layout.left = rect(0, y, x, b);
    layout.right = rect(r, y, width, b);
    layout.top = rect(x, 0, r, y);
    layout.bottom = rect(x, b, r, height);
    layout.corners = {rect(0, 0, x, y), rect(r, 0, width, y), rect(0, b, x, height), rect(r, b, width, height)};
    return layout;
}

SplashPlacement SplashPlacement::onArtwork(QSizeF artwork)
{
    // The design square is wider than the artwork, so the pieces may fly in from beyond the board's sides.
    SplashPlacement placement;
    placement.scale = 1.25 * artwork.width() / DesignSize;
    placement.x = (artwork.width() - DesignSize * placement.scale) / 2;
    placement.y = (artwork.height() - DesignSize * placement.scale) / 2;
    const double margin = 12;
    // Converts artwork pixels to design units. For artwork 512 wide, scale is 1.25 and x is -64,
    // so the left bound is 76 / 1.25 = 60.8 and the width 390.4.
    placement.startBounds
        = QRectF((margin - placement.x) / placement.scale, 0, (artwork.width() - 2 * margin) / placement.scale,
                 (0.7 * artwork.height() - placement.y) / placement.scale);
    return placement;
}
