/*
 * Checks the timing, geometry and motion of a splash screen without opening a window or waiting in
 * real time. The clock tests feed in hand-set times and frame numbers, the layout tests compare
 * computed rectangles, and the animation tests set a progress value and read back the state of the
 * pieces, scan line, loader and tick. Progress from 0 to 1 is the common scale: the clock produces
 * it and the animation consumes it, though each is tested here on its own.
 */
#include "app/SplashAnimation.h"
#include "app/SplashClock.h"
#include "app/SplashLayout.h"
#include "support/Testing.h"

#include <cmath>

namespace {

struct ManualClock
{
    // The returned function captures this, so it reads the current value of now on each call. The
    // ManualClock must therefore outlive the SplashClock and stay at the same address.
    SplashClock::Clock clock()
    {
        return [this] { return now; };
    }
    // Starting above zero means a raw reading mistaken for elapsed time would show up as progress
    // on the first frame.
    qint64 now = 1000;
};

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

TEST(SplashClock, CountsOnlyActiveDrawnTimeFromTheFirstFrame)
{
    ManualClock time;
    SplashClock splash(time.clock());
    // Time before the first frame does not count, nor does a deactivation before it.
    time.now += 700;
    splash.setActive(false);
    time.now += 300;
    splash.frameDrawn(1);
    EXPECT_EQ(splash.progress(), 0) << "frames drawn while inactive do not start the clock";
    splash.setActive(true);
    // The first active frame sets the zero point, here at 2000, so the 1000 units that passed
    // earlier are left out.
    splash.frameDrawn(2);
    EXPECT_EQ(splash.progress(), 0);

    // The full run is 4000 units of active time, so 1000 gives 0.25.
    time.now += 1000;
    splash.frameDrawn(3);
    EXPECT_DOUBLE_EQ(splash.progress(), 0.25);

    // Five seconds minimised count for nothing.
    splash.setActive(false);
    time.now += 5000;
    splash.frameDrawn(4);
    splash.setActive(true);
    splash.frameDrawn(5);
    EXPECT_DOUBLE_EQ(splash.progress(), 0.25);

    // 1000 + 2999 = 3999 of 4000, just short of the end; one more unit reaches exactly 1.
    time.now += 2999;
    splash.frameDrawn(6);
    EXPECT_LT(splash.progress(), 1);
    time.now += 1;
    splash.frameDrawn(7);
    EXPECT_EQ(splash.progress(), 1);
    EXPECT_FALSE(splash.isComplete()) << "the full picture must be drawn once before it ends";
    // Repeating number 7 is not a new frame, so completion waits for number 8.
    splash.frameDrawn(7);
    EXPECT_FALSE(splash.isComplete());
    splash.frameDrawn(8);
    EXPECT_TRUE(splash.isComplete());
}

TEST(SplashLayout, CoversTheWindowWithTheArtworkAndItsEdges)
{
    const QSizeF artwork(360, 640);
    const struct
    {
        QSizeF view;
        double top, bottom;
        QRectF expected;
    } cases[] = {
        {{360, 640}, 0, 0, {0, 0, 360, 640}},
        {{720, 640}, 0, 0, {180, 0, 360, 640}},
        {{360, 1280}, 0, 0, {0, 320, 360, 640}},
        // Insets above a quarter of the height count as a quarter.
        {{360, 800}, 500, 0, {11.25, 200, 337.5, 600}},
        {{360, 740}, 60, 40, {0, 60, 360, 640}},
    };
    for (const auto &[view, top, bottom, expected] : cases) {
        const auto layout = SplashLayout::fit(view, artwork, top, bottom);
        // Must be an ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->artwork, expected) << view.width() << "x" << view.height();
        // Every pixel of the window is drawn by exactly one part.
        double area = layout->artwork.width() * layout->artwork.height();
        for (const QRectF &part : {layout->left, layout->right, layout->top, layout->bottom})
            area += part.width() * part.height();
        for (const QRectF &corner : layout->corners)
            area += corner.width() * corner.height();
        EXPECT_DOUBLE_EQ(area, view.width() * view.height());
    }

    const auto exact = SplashLayout::fit({360, 640}, artwork);
    EXPECT_TRUE(exact->left.isEmpty() && exact->right.isEmpty() && exact->corners[SplashLayout::TopLeft].isEmpty());
    EXPECT_FALSE(SplashLayout::fit({0, 640}, artwork));
    EXPECT_FALSE(SplashLayout::fit({360, -1}, artwork));
}

TEST(SplashAnimation, TellsItsStoryFromEmptyBoardToTick)
{
    SplashAnimation story;
    const auto &design = SplashAnimation::design();
    ASSERT_EQ(design.size(), 13);

    // NaN has to behave like 0, or it would spread into every computed position.
    for (double progress : {0.0, std::nan("")}) {
        story.setProgress(progress);
        EXPECT_EQ(story.progress(), 0);
        for (int i = 0; i < design.size(); ++i) {
            EXPECT_EQ(story.piece(i).opacity, 0) << i;
            EXPECT_EQ(story.piece(i).centre, design[i].wantedStart) << i;
        }
        EXPECT_EQ(story.scanOpacity(), 0);
        EXPECT_EQ(story.loaderScale(), 0);
        EXPECT_EQ(story.tickOpacity(), 0);
    }

    // Step 100: piece 11 has just begun, the scan line is half way, the tick is yet to come.
    story.setProgress(100.0 / 240);
    EXPECT_NEAR(story.piece(11).opacity, 0.7, 1e-9);
    // The piece is already visible at opacity 0.7 while its centre has not measurably left the
    // start.
    EXPECT_NEAR(distance(story.piece(11).centre, design[11].wantedStart), 0, 1e-6);
    EXPECT_NEAR(distance(story.piece(0).centre, design[0].target), 0, 1e-9);
    EXPECT_NEAR(story.scanY(), 114 + 147 * 72.0 / 137, 1e-9);
    EXPECT_EQ(story.scanOpacity(), 0.47);
    EXPECT_EQ(story.tickOpacity(), 0);

    // Progress beyond 1 is clamped, so 7 gives the same final picture as 1.
    for (double progress : {1.0, 7.0}) {
        story.setProgress(progress);
        for (int i = 0; i < design.size(); ++i) {
            EXPECT_NEAR(distance(story.piece(i).centre, design[i].target), 0, 1e-9) << i;
            EXPECT_EQ(story.piece(i).rotation, 0) << i;
            EXPECT_EQ(story.piece(i).opacity, 1) << i;
        }
        EXPECT_EQ(story.scanOpacity(), 0);
        EXPECT_EQ(story.loaderScale(), 1);
        EXPECT_EQ(story.tickOpacity(), 1);
    }
}

TEST(SplashAnimation, PiecesStartInsideTheArtwork)
{
    const SplashPlacement placement = SplashPlacement::onArtwork({360, 640});
    // A 512-unit square is drawn 450 wide and centred: (360 - 450) / 2 = -45 and (640 - 450) / 2 =
    // 95.
    EXPECT_DOUBLE_EQ(placement.scale, 450.0 / 512);
    EXPECT_DOUBLE_EQ(placement.x, -45);
    EXPECT_DOUBLE_EQ(placement.y, 95);

    SplashAnimation story;
    // The bounds must be set before start() is read, since they decide how far each wanted start
    // is moved.
    story.fitPlacementBounds(placement.startBounds);
    for (int i = 0; i < SplashAnimation::design().size(); ++i) {
        // Turned as it starts, the piece stays 12 pixels inside the sides and above 70 % of the height.
        const auto &piece = SplashAnimation::design()[i];
        const double turn = std::abs(piece.turn) * M_PI / 180;
        // Half the width and height of the upright box around the turned piece; using the absolute
        // angle makes both turning directions give the same box.
        const double hx = (piece.size.width() * std::cos(turn) + piece.size.height() * std::sin(turn)) / 2;
        const double hy = (piece.size.height() * std::cos(turn) + piece.size.width() * std::sin(turn)) / 2;
        const QPointF start = placement.scale * story.start(i) + QPointF(placement.x, placement.y);
        EXPECT_GE(start.x() - hx * placement.scale, 12) << i;
        EXPECT_LE(start.x() + hx * placement.scale, 348) << i;
        EXPECT_LE(start.y() + hy * placement.scale, 0.7 * 640 + 1e-9) << i;
    }
    // A piece whose wanted start fits keeps it: piece 5 starts at x 447, beyond the right margin, and moves in.
    EXPECT_LT(story.start(5).x(), 447);

    // Where the bounds are narrower than a piece, the lower edge wins.
    story.fitPlacementBounds({100, 100, 10, 10});
    EXPECT_GT(story.start(3).x(), 100);
    EXPECT_GT(story.start(3).y(), 100);
}
