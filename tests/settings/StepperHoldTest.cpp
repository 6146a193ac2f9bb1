/*
 * Drives a StepperHold by hand, with no real time passing: the hold reads the fixture's clock, and
 * holdFor moves that clock and calls tick(). A press starts the hold, ticks step the value once
 * the delay is over, and the release steps only if no tick has.
 */
#include "settings/StepperHold.h"

#include "support/Testing.h"

namespace {

// A hold on plus over a value of 0 to 999, on a clock that the test moves.
struct StepperHoldTest : testing::Test
{
    StepperHoldTest()
    {
        hold.setClock([this] { return now; });
    }

    // Moves in frames of 16 ms with a shorter last one, so 449 ends exactly at 449, one short of
    // the delay.
    void holdFor(qint64 ms)
    {
        for (qint64 left = ms; left > 0; left -= 16) {
            now += std::min<qint64>(16, left);
            hold.tick();
        }
    }

    qint64 now = 1000;
    SettingValue value{0, 0, 999, 1};
    StepperHold hold;
};

} // namespace

TEST_F(StepperHoldTest, ATapStepsOnceOnRelease)
{
    hold.press(&value, 1, {100, 100});
    holdFor(200);
    EXPECT_EQ(value.value(), 0);
    hold.release(false);
    EXPECT_EQ(value.value(), 1);
    EXPECT_FALSE(hold.holding());
}

TEST_F(StepperHoldTest, HoldingStepsAtTheDelayAndThenAtTheRepeatAndTheReleaseAddsNone)
{
    hold.press(&value, 1, {100, 100});
    holdFor(449);
    EXPECT_EQ(value.value(), 0);
    holdFor(2);
    EXPECT_EQ(value.value(), 1);
    // One second in all: 1 + (1000 - 450) / 110 steps.
    holdFor(1000 - 451);
    // Repeats are due at 560, 670, 780, 890 and 1000 from the press. Counting them from the late
    // tick at 451 would miss the last one.
    EXPECT_EQ(value.value(), 6);
    hold.release(false);
    EXPECT_EQ(value.value(), 6);
}

TEST_F(StepperHoldTest, AWanderingFingerOrAScrollingPageDropsTheHold)
{
    struct Case
    {
        QPointF to;
        bool scrolling;
        double after;
    };
    // A move of 20 along either axis drops the hold, while 10 still counts as a tap.
    for (const Case &c : {Case{{120, 100}, false, 0}, Case{{100, 120}, false, 0}, Case{{110, 100}, false, 1},
                          Case{{100, 100}, true, 0}}) {
        value.assign(0);
        hold.press(&value, 1, {100, 100});
        hold.move(c.to, c.scrolling);
        hold.release(c.scrolling);
        // Longer than the delay, so a hold that survived the release would step here.
        holdFor(600);
        EXPECT_EQ(value.value(), c.after) << c.to.x() << "," << c.to.y() << " scrolling " << c.scrolling;
    }
}

TEST_F(StepperHoldTest, MinusAtTheMinimumChangesNothing)
{
    int edits = 0;
    QObject::connect(&value, &SettingValue::edited, [&] { ++edits; });
    hold.press(&value, -1, {0, 0});
    holdFor(800);
    hold.release(false);
    EXPECT_EQ(value.value(), 0);
    EXPECT_EQ(edits, 0);
}
