/*
 * Checks the pure geometry of the bubble: the side of the spotlight it takes, its clamped
 * position, the arrow and the reach of its float. Each expected number follows from the spotlight,
 * the window's width and the two limits.
 */
#include "tour/TourBubblePlacement.h"

#include "support/Testing.h"

TEST(TourBubblePlacement, StandsOnTheRoomierSideInsideTheLimitsAndFloatsAwayFromTheSpotlight)
{
    // A 360 by 640 window with limits 8 from the top and bottom, a bubble of 328 by 150, a float reach of 4.
    const struct
    {
        const char *name;
        QRectF spotlight;
        qreal bottomLimit;
        qreal bubbleHeight;
        bool below;
        // A negative amplitude floats upwards, away from a spotlight below the bubble; 0 means
        // that no room is left to float.
        qreal x, restingY, arrowX, amplitude;
    } cases[] = {
        {"room below", {20, 100, 200, 50}, 632, 150, true, 16, 162, 120, 4},
        {"room only above", {20, 500, 200, 50}, 632, 150, false, 16, 338, 120, -4},
        {"little room either side, more above", {20, 100, 320, 120}, 292, 150, false, 16, 8, 180, 0},
        {"little room either side, a tie goes below", {20, 100, 320, 100}, 292, 150, true, 16, 142, 180, 0},
        {"taller than the window: the top limit wins", {20, 100, 320, 92}, 292, 400, true, 16, 8, 180, 0},
        {"close to the bottom limit floats less", {20, 300, 200, 168}, 632, 150, true, 16, 480, 120, 2},
        {"a target at the end side pulls the arrow to the bubble's end",
         {300, 100, 52, 40},
         632,
         150,
         true,
         16,
         152,
         324,
         4},
        {"a small centred target", {150, 100, 60, 40}, 632, 150, true, 16, 152, 180, 4},
    };
    // The gap is 12: a spotlight ending at 150 puts the bubble at 162, and one starting at 500
    // puts it at 500 - 12 - 150 = 338. Ending at 468 gives 480, the foot at 630 and so 2 left to
    // float before 632.
    for (const auto &[name, spotlight, bottomLimit, bubbleHeight, below, x, restingY, arrowX, amplitude] : cases) {
        SCOPED_TRACE(name);
        const auto placed = TourBubblePlacement::place(spotlight, 360, QSizeF(328, bubbleHeight), 8, bottomLimit, 4);
        EXPECT_EQ(placed.below, below);
        EXPECT_DOUBLE_EQ(placed.x, x);
        EXPECT_DOUBLE_EQ(placed.restingY, restingY);
        EXPECT_DOUBLE_EQ(placed.arrowX, arrowX);
        EXPECT_DOUBLE_EQ(placed.amplitude, amplitude);
    }
}

TEST(TourBubblePlacement, ANarrowBubbleFollowsTheSpotlightAndStaysOffTheSides)
{
    const QSizeF bubble(200, 100);
    // Centred on the spotlight, 650 - 100 = 550. At the sides 16 is kept free, so the last case
    // ends at 1280 - 200 - 16 = 1064.
    EXPECT_DOUBLE_EQ(TourBubblePlacement::place({600, 100, 100, 40}, 1280, bubble, 8, 792, 4).x, 550);
    EXPECT_DOUBLE_EQ(TourBubblePlacement::place({0, 100, 40, 40}, 1280, bubble, 8, 792, 4).x, 16);
    EXPECT_DOUBLE_EQ(TourBubblePlacement::place({1240, 100, 40, 40}, 1280, bubble, 8, 792, 4).x, 1064);
}
