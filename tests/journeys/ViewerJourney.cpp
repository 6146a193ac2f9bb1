#include "optimization/OptimizationResult.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"
#include "viewer/LayoutCanvas.h"
#include "viewer/PlanFixtures.h"

#include <QJsonArray>

namespace {

// A signed-in user whose stored result the home screen has put on show.
struct ViewerJourney : testing::Test
{
    void SetUp() override
    {
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
    }

    QQuickItem *openViewer(const QJsonObject &result)
    {
        PubValue::JSON = result;
        PubValue::INVENTORY_CONTEXT.reset();
        // As the home screen does with a stored result, and the editor after a run.
        journey.shell().dispatch(journey.shell().screen() == "mainMenu" ? "viewMap" : "duzovaPage");
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "duzova"; }));
        QQuickItem *page = journey.item("duzovaPage");
        EXPECT_TRUE(page && journey.waitFor([&] { return page->property("drawn").toBool(); }));
        // The content fades in over a second.
        journey.wait(1100);
        return page;
    }

    Journey journey;
};

} // namespace

TEST_F(ViewerJourney, ShowsASheetPlanAndGoesBackToTheEditor)
{
    const QJsonObject result = PlanFixtures::sheets();
    const ResultPage first = OptimizationResult(result).pages().first();
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        journey.resize(size);
        openViewer(result);
        auto *canvas = qobject_cast<LayoutCanvas *>(journey.item("sheetCanvas"));
        ASSERT_NE(canvas, nullptr);
        // Drawn at 0.95 of the screen's width, in the sheet's proportions.
        EXPECT_NEAR(canvas->width(), 0.95 * size.width(), 0.5);
        EXPECT_NEAR(canvas->height(), canvas->width() * first.height / first.width, 0.5);
        EXPECT_EQ(journey.item("pageHeadingTitle")->property("text").toString(), "صفحه ۱ از ۲");
        journey.screenshot(QString("viewer-sheet-%1").arg(size.width()));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "newProject"; }));
    }
}

TEST_F(ViewerJourney, ShowsABarPlan)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        journey.resize(size);
        openViewer(PlanFixtures::bars());
        auto *canvas = qobject_cast<LayoutCanvas *>(journey.item("barCanvas"));
        ASSERT_NE(canvas, nullptr);
        EXPECT_GE(canvas->drawingWidth(), canvas->width());
        journey.screenshot(QString("viewer-bars-%1").arg(size.width()));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "newProject"; }));
    }
}
