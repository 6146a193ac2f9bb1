#include "settings/GuideState.h"

#include "localization/I18n.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QColor>
#include <QSignalSpy>
#include <cmath>

TEST(GuideState, TheFirstScreenFollowsTheStoredFlags)
{
    const struct
    {
        std::optional<QString> completed, verifiedLogin;
        QString screen;
    } cases[] = {
        {std::nullopt, std::nullopt, "guide"}, {"true", std::nullopt, "login"}, {"true", "False", "login"},
        {std::nullopt, "True", "mainMenu"},    {std::nullopt, "", "mainMenu"},  {"TRUE", std::nullopt, "guide"},
        {"false", "False", "guide"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GuideState::initialScreen(c.completed, c.verifiedLogin), c.screen)
            << c.completed.value_or("null").toStdString() << " " << c.verifiedLogin.value_or("null").toStdString();
}

TEST(GuidePage, PagesChangeOnceAtATimeAndTheLastNextFinishesOnce)
{
    TestDevice device;
    GuidePage page;
    QSignalSpy starts(&page, &GuidePage::changeStarted);
    QSignalSpy finished(&page, &GuidePage::finished);

    page.previous();
    EXPECT_EQ(starts.size(), 0) << "nothing comes before the first page";
    page.next();
    page.next();
    EXPECT_EQ(starts.size(), 1) << "a second tap during the fade is ignored";
    EXPECT_FALSE(page.enabled());
    page.previous();
    EXPECT_EQ(starts.size(), 1);
    page.applyChange();
    page.endChange();
    EXPECT_EQ(page.stepIndex(), 1);
    EXPECT_TRUE(page.enabled());
    EXPECT_DOUBLE_EQ(page.progress(), 2.0 / 3);
    EXPECT_EQ(page.title(), I18n::t("guide.step2.title"));

    page.previous();
    page.endChange();
    EXPECT_EQ(page.stepIndex(), 0);
    for (int i = 0; i < 2; ++i) {
        page.next();
        page.endChange();
    }
    EXPECT_EQ(page.stepIndex(), 2);
    EXPECT_EQ(page.picture(), "qrc:/pictures/guide3.svg");
    EXPECT_DOUBLE_EQ(page.progress(), 1);
    page.next();
    page.next();
    page.previous();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(page.completed());
    EXPECT_EQ(page.stepIndex(), 2);
}

TEST(GuidePage, AFailedCompletionStaysOnTheLastPageUntilTriedAgainOrLeft)
{
    TestDevice device;
    GuidePage page;
    QSignalSpy finished(&page, &GuidePage::finished);
    for (int i = 0; i < 2; ++i) {
        page.next();
        page.endChange();
    }
    page.next();
    page.showCompletionError();
    EXPECT_FALSE(page.completed());
    EXPECT_TRUE(page.enabled());
    EXPECT_EQ(page.description(), I18n::t("guide.saveError"));
    EXPECT_EQ(page.title(), I18n::t("guide.step3.title"));

    page.next();
    EXPECT_EQ(finished.size(), 2) << "Next tries to store it again";
    page.showCompletionError();
    page.previous();
    EXPECT_FALSE(page.completionError());
    page.endChange();
    EXPECT_EQ(page.description(), I18n::t("guide.step2.description"));
}

TEST(GuidePage, ScaleAndLandscapeFollowTheWindow)
{
    EXPECT_DOUBLE_EQ(GuidePage::scaleFor(0), 1);
    EXPECT_DOUBLE_EQ(GuidePage::scaleFor(201), 0.75);
    EXPECT_DOUBLE_EQ(GuidePage::scaleFor(402), 1);
    EXPECT_DOUBLE_EQ(GuidePage::scaleFor(800), 1.1);
    EXPECT_TRUE(GuidePage::landscape(800, 400));
    EXPECT_FALSE(GuidePage::landscape(450, 400));
    EXPECT_FALSE(GuidePage::landscape(360, 640));
}

TEST(GuideBackground, TwoGlowsOnWhiteAndAGridThatFadesDownward)
{
    const QImage &image = GuideBackground::image();
    ASSERT_EQ(image.size(), QSize(128, 256));
    const auto pixel = [&](int x, int y) { return QColor(image.pixel(x, y)); };

    // The glow near the top left is blue: red falls most, blue least.
    const QColor glow = pixel(40, 18);
    EXPECT_LT(glow.red(), glow.green());
    EXPECT_LT(glow.green(), glow.blue());
    EXPECT_LT(glow.red(), 200);
    EXPECT_LT(pixel(127, 150).red(), 200) << "the second glow sits on the right below the middle";
    EXPECT_GT(pixel(5, 250).red(), 250) << "the bottom left is white";

    // Grid lines every 11 pixels in the upper part only, and faintest at the sides.
    const auto step = [&](int x, int y) { return pixel(x + 1, y).red() - pixel(x, y).red(); };
    EXPECT_GE(step(66, 23), 3) << "a grid column is darker than its neighbour";
    EXPECT_LE(std::abs(step(66, 200)), 1) << "no grid below the middle";
    EXPECT_LE(std::abs(step(0, 23)), 1) << "sin(0) leaves the left edge untouched";
}

TEST(GuideProgressRing, CapsShowOnlyBetweenEmptyAndFullAndNonsenseCountsAsEmpty)
{
    QmlFixture fixture;
    QQuickItem *root = fixture.load("import Tavrin.Settings\nGuideProgressRing { objectName: \"ring\" }", {76, 76});
    ASSERT_TRUE(root);
    const auto caps = [&] { return root->property("capsVisible").toBool(); };

    const struct
    {
        double progress, shown;
        bool caps;
    } cases[]
        = {{1.0 / 3, 1.0 / 3, true}, {1, 1, false}, {0, 0, false}, {NAN, 0, false}, {1.5, 1, false}, {-2, 0, false}};
    for (const auto &c : cases) {
        root->setProperty("progress", c.progress);
        EXPECT_DOUBLE_EQ(root->property("shown").toDouble(), c.shown) << c.progress;
        EXPECT_EQ(caps(), c.caps) << c.progress;
    }

    // The end cap follows the arc: at a quarter it stands at the right of the circle.
    root->setProperty("progress", 0.25);
    fixture.wait(10);
    QQuickItem *end = fixture.item("guideRingCapEnd");
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->x() + end->width() / 2, 74, 1e-6);
    EXPECT_NEAR(end->y() + end->height() / 2, 38, 1e-6);

    // An animation runs for 0.7 s; a target within 0.0001 starts none.
    QMetaObject::invokeMethod(root, "animateTo", Q_ARG(QVariant, 0.25 + 0.00005));
    EXPECT_DOUBLE_EQ(root->property("progress").toDouble(), 0.25);
    QMetaObject::invokeMethod(root, "animateTo", Q_ARG(QVariant, 1.0));
    fixture.wait(300);
    const double midway = root->property("progress").toDouble();
    EXPECT_GT(midway, 0.25);
    EXPECT_LT(midway, 1);
    EXPECT_TRUE(fixture.waitFor([&] { return root->property("progress").toDouble() == 1; }, 1500));
    EXPECT_TRUE(fixture.takeWarnings().isEmpty());
}
