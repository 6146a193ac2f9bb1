/*
 * Picks the side of the spotlight first, since resting height and float depend on it, then clamps
 * each position into its range, keeping no state between calls.
 */
#include "tour/TourBubblePlacement.h"

#include <algorithm>

namespace {

constexpr qreal Gap = 12;
constexpr qreal SideMargin = 16;
constexpr qreal ArrowInset = 20;

// The low end wins when the range is empty.
qreal limited(qreal value, qreal low, qreal high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

TourBubblePlacement::Result TourBubblePlacement::place(const QRectF &spotlight, qreal areaWidth, QSizeF bubble,
                                                       qreal topLimit, qreal bottomLimit, qreal floatReach)
{
    const qreal roomBelow = bottomLimit - spotlight.bottom();
    const qreal roomAbove = spotlight.top() - topLimit;
    const qreal needed = bubble.height() + Gap;
    Result result;
    // With limits 0 and 600, a bubble 100 high needs 112: a spotlight from 450 to 550 leaves 50
    // below and 450 above, so it goes above. If neither side has enough, the larger room wins and
    // a tie goes below.
    result.below = roomBelow >= needed || (roomAbove < needed && roomBelow >= roomAbove);
    result.x
        = limited(spotlight.center().x() - bubble.width() / 2, SideMargin, areaWidth - bubble.width() - SideMargin);
    const qreal wanted = result.below ? spotlight.bottom() + Gap : spotlight.top() - bubble.height() - Gap;
    result.restingY = limited(wanted, topLimit, bottomLimit - bubble.height());
    result.arrowX = limited(spotlight.center().x(), result.x + ArrowInset, result.x + bubble.width() - ArrowInset);
    const qreal farRoom = result.below ? bottomLimit - result.restingY - bubble.height() : result.restingY - topLimit;
    // std::clamp needs its low end not above its high one, so a negative reach counts as 0.
    const qreal reach = std::clamp(farRoom, qreal(0), std::max(qreal(0), floatReach));
    result.amplitude = result.below ? reach : -reach;
    return result;
}
