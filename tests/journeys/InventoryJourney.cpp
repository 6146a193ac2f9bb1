#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

namespace {

// A signed-in user who goes from the home screen to the inventory.
struct InventoryJourney : testing::Test
{
    void SetUp() override
    {
        PubValue::setSecureValue("VerifyLogin", "True");
        ASSERT_TRUE(journey.startOnHome());
    }

    // The screen is on show and its transition has ended.
    bool on(const QString &screen)
    {
        const bool shown = journey.waitFor([&] { return journey.shell().screen() == screen; });
        journey.wait(900);
        return shown;
    }

    Journey journey;
};

} // namespace

TEST_F(InventoryJourney, AddsStockSeesItInTheReportAndComesBack)
{
    journey.shell().dispatch("storePage");
    ASSERT_TRUE(on("store"));
    // The first visit finds no stock and stores one blank row of the first sheet material.
    QQuickItem *width = journey.item("1Width");
    journey.click(width);
    journey.type("244");
    journey.key(Qt::Key_Return);
    journey.type("122");
    journey.key(Qt::Key_Return);
    journey.type("3");
    journey.key(Qt::Key_Return);
    EXPECT_TRUE(journey.waitFor([&] { return journey.find("2Width"); }));
    journey.screenshot("inventory-journey");

    journey.click(journey.item("storeReportButton"));
    ASSERT_TRUE(on("warehouseReport"));
    EXPECT_EQ(journey.item("countCardValue")->property("text").toString(), "۳");
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on("store"));
    EXPECT_TRUE(journey.item("1Width"));

    // The back key closes an open sheet and stays; the next one goes home.
    journey.click(journey.item("storeQuickSettingsButton"));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find("quickTrims"); }));
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("quickTrims"); }));
    EXPECT_EQ(journey.shell().screen(), "store");
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(on("mainMenu"));
}

TEST_F(InventoryJourney, TheCatalogueClosesItsSheetBeforeGoingBack)
{
    journey.shell().dispatch("pagesPage");
    ASSERT_TRUE(on("pages"));
    journey.click(journey.item("catalogueInfoButton"));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find("catalogueNote"); }));
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("catalogueNote"); }));
    EXPECT_EQ(journey.shell().screen(), "pages");
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(on("mainMenu"));
}
