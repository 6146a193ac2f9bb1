/*
 * Feeds one loading state a sequence of status replies and reads the badge, steps and progress
 * after each. The checks share that object, so each relies on what the earlier updates left, and
 * the order of the calls matters.
 */
#include "optimization/OptimizationLoadingState.h"

#include "localization/I18n.h"
#include "support/Testing.h"

using namespace Qt::StringLiterals;

TEST(LoadingStateTest, StatusesMoveTheStepsAndKeepWhatARepliesLacks)
{
    I18n::setLocale(u"en"_s);
    OptimizationLoadingState state;
    EXPECT_EQ(state.badge(0), u"Waiting for server");
    state.update(u"queued"_s, 3, u"10"_s);
    EXPECT_EQ(state.badge(0), u"Request 3 of 10");
    state.update(u"queued"_s);
    EXPECT_EQ(state.badge(0), u"Request 3 of 10") << "a reply without a queue keeps the place";
    state.update(u"queued"_s, 0, 2);
    EXPECT_EQ(state.badge(0), u"Waiting for server") << "3 of 2 is no place";

    // Status case and spaces around the number do not matter. The badge rounds 42.6 to 43%, while
    // the connector gives 0.25 instead of the raw fraction.
    state.update(u"RUNNING"_s, {}, {}, u" 42.6 %"_s);
    EXPECT_EQ(state.stageIndex(), 1);
    EXPECT_TRUE(state.isDone(0));
    EXPECT_EQ(state.connectorFraction(0), 1);
    EXPECT_EQ(state.connectorFraction(1), 0.25);
    EXPECT_EQ(state.badge(1), u"43%");
    EXPECT_TRUE(state.isSliding(1));
    const struct
    {
        QVariant percent;
        double progress;
    } percents[] = {{150, 100}, {-5, 0}, {u"x"_s, 0}, {QVariant(), 0}, {u"٪12"_s, 12}};
    for (const auto &p : percents) {
        state.update({}, {}, {}, p.percent);
        EXPECT_EQ(state.progress(), p.progress) << p.percent.toString();
    }
    state.update(u"paused"_s);
    EXPECT_EQ(state.stageIndex(), 1) << "an unknown word only changes the status";

    state.update(u"completed"_s);
    // The last percent read was 12, so 0% shows that it is not carried into the last step.
    EXPECT_EQ(state.badge(2), u"0%");
    EXPECT_TRUE(state.isSliding(2));
    state.update(u"queued"_s);
    EXPECT_EQ(state.stageIndex(), 0) << "a later queued moves back";
    state.finish();
    for (const int step : {0, 1, 2})
        EXPECT_TRUE(state.isDone(step) && !state.isSliding(step)) << step;
    EXPECT_EQ(state.badge(2), u"100%");

    // No update follows finish, so the badge must be worded in the current language when it is
    // read.
    I18n::setLocale(u"fa"_s);
    EXPECT_EQ(state.badge(1), u"۱۰۰٪");
}
