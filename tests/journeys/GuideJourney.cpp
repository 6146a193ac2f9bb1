/*
 * Walks the guide screen from its first page to sign-in, finding items by name and reading their
 * properties. The fixture starts the app and passes the splash before each test. After a click or
 * key that turns the page, the tests wait on settled(), since page changes are animated. One test
 * goes both ways and checks the stored completion flag; the other shows the save error and
 * finishes from there.
 */
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QQmlProperty>

namespace {

// A fresh user who signed in once before, so the guide comes first.
struct GuideJourney : testing::Test
{
    void SetUp() override
    {
        // Set before start(), so that the hook is in place when startup runs.
        journey.options().hooks.prepareStartup = [] { return false; };
        journey.start();
        journey.resize({360, 640});
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the
        // guide being on show.
        ASSERT_TRUE(journey.passSplash());
        ASSERT_EQ(journey.shell().screen(), "guide");
        ASSERT_TRUE(journey.item("guideScreen"));
    }

    QObject *flow() { return journey.item("guideScreen")->property("flow").value<QObject *>(); }
    int step() { return flow()->property("stepIndex").toInt(); }
    QString description() { return journey.item("guideDescription")->property("text").toString(); }
    double ring() { return journey.item("guideRing")->property("progress").toDouble(); }

    // Waits for the fade and the ring to settle.
    bool settled(int page)
    {
        // The step index alone is not enough, as the fade may still run. The ring ends at (page +
        // 1) / 3: 1/3 for page 0, 1 for page 2, compared with a tolerance because it is a double.
        return journey.waitFor([&] {
            return step() == page && !flow()->property("transitioning").toBool()
                && std::abs(ring() - (page + 1) / 3.0) < 1e-9;
        });
    }

    void shoot(int page)
    {
        journey.resize({360, 640});
        journey.wait(50);
        journey.screenshot(QString("guide-%1-portrait").arg(page + 1));
        journey.resize({800, 400});
        journey.wait(50);
        QQuickItem *picture = journey.item("guidePicture");
        QQuickItem *next = journey.item("guideNext");
        // 800 * 0.44 is 352, so the picture's right edge may reach 353 and the button must start
        // at 352 or beyond.
        EXPECT_LE(picture->mapToScene({picture->width(), 0}).x(), 800 * 0.44 + 1) << "the picture keeps to the left";
        EXPECT_GE(next->mapToScene({0, 0}).x(), 800 * 0.44) << "the controls stand in the right column";
        journey.screenshot(QString("guide-%1-landscape").arg(page + 1));
        journey.resize({360, 640});
        journey.wait(50);
    }

    Journey journey;
};

} // namespace

TEST_F(GuideJourney, WalksForwardAndBackThenCompletesAndOpensSignIn)
{
    ASSERT_TRUE(settled(0)) << "the ring sweeps to one third at the start";
    EXPECT_FALSE(journey.find("guidePrevious"));
    EXPECT_EQ(description(), I18n::t("guide.step1.description"));
    shoot(0);

    // Back on the first page does nothing; the guide stays.
    journey.key(Qt::Key_Escape);
    // A fixed wait, because no change is expected that could be waited for.
    journey.wait(100);
    EXPECT_EQ(journey.shell().screen(), "guide");
    EXPECT_EQ(step(), 0);

    // Two quick taps change one page.
    journey.click(journey.item("guideNext"));
    // Sent without settled() in between, so it arrives during the page change. The later 300 ms
    // wait would let a second step show as 2.
    journey.click(journey.item("guideNext"));
    ASSERT_TRUE(settled(1));
    journey.wait(300);
    EXPECT_EQ(step(), 1);
    EXPECT_TRUE(journey.item("guidePrevious"));
    shoot(1);

    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(settled(0)) << "back goes to the page before";
    journey.click(journey.item("guideNext"));
    ASSERT_TRUE(settled(1));
    journey.click(journey.item("guidePrevious"));
    ASSERT_TRUE(settled(0));
    journey.click(journey.item("guideNext"));
    ASSERT_TRUE(settled(1));
    journey.click(journey.item("guideNext"));
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(description(), I18n::t("guide.step3.description"));
    EXPECT_FALSE(journey.find("guideRingCapEnd")) << "a full ring shows no caps";
    shoot(2);

    // Reaching the last page does not set the flag; only the click below does.
    EXPECT_FALSE(PubValue::getSecureValue("guide.completed.v1"));
    journey.click(journey.item("guideNext"));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "login"; }));
    EXPECT_TRUE(journey.item("loginScreen"));
    EXPECT_EQ(PubValue::getSecureValue("guide.completed.v1"), "true");
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

TEST_F(GuideJourney, AFailedSaveKeepsTheLastPageWithTheErrorAndTriesAgain)
{
    for (int page = 1; page < 3; ++page) {
        journey.click(journey.item("guideNext"));
        ASSERT_TRUE(settled(page));
    }
    // Calls the screen's method by name, so the error shows without a failing store. Its text
    // takes the place of the description.
    QMetaObject::invokeMethod(journey.item("guideScreen"), "showCompletionError");
    journey.wait(20);
    EXPECT_EQ(description(), I18n::t("guide.saveError"));
    journey.screenshot("guide-save-error");
    journey.click(journey.item("guideNext"));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "login"; }));
    EXPECT_EQ(PubValue::getSecureValue("guide.completed.v1"), "true");
}
