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

// A bar plan of two materials, one tab each: a tap on the other tab lets the bars of the first go and shows the
// other's, without a word from QML while their info rows are let go.
TEST_F(ViewerJourney, ABarPlanOfTwoMaterialsGoesFromTabToTab)
{
    QJsonObject plan = PlanFixtures::bars();
    QJsonArray pages = plan["Pages"].toArray();
    ASSERT_GE(pages.size(), 2);
    QJsonObject last = pages.last().toObject();
    last["IdProduct"] = 2;
    pages[pages.size() - 1] = last;
    plan["Pages"] = pages;
    QQuickItem *page = openViewer(plan);
    ASSERT_TRUE(page);
    const QObject *viewer = page->property("viewer").value<QObject *>();
    ASSERT_EQ(viewer->property("tabs").toList().size(), 2);
    // The visible items of that name, in the page's own tree.
    const auto shown = [&](const char *name) {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
            if (!at->isVisible())
                return;
            if (at->objectName() == name)
                found << at;
            for (QQuickItem *child : at->childItems())
                walk(child);
        };
        walk(page);
        return found;
    };
    const auto bars = [&] { return int(shown("barLayout").size()); };
    const int first = bars();
    EXPECT_EQ(first, int(pages.size()) - 1);
    for (const int tab : {1, 0}) {
        QQuickItem *other = nullptr;
        for (QQuickItem *each : shown("pageTab"))
            if (!each->property("selected").toBool())
                other = each;
        ASSERT_TRUE(other);
        journey.click(other);
        ASSERT_TRUE(journey.waitFor([&] { return viewer->property("selectedIndex").toInt() == tab; }));
        journey.wait(300);
        EXPECT_EQ(bars(), tab == 1 ? 1 : first) << tab;
        journey.screenshot(QString("viewer-bars-tab-%1").arg(tab));
        EXPECT_EQ(journey.takeWarnings(), QStringList()) << tab;
    }
}
