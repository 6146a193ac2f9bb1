#include "data/DbTransaction.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <functional>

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

// A value typed and not yet committed is stored when the user leaves the inventory or the catalogue, by the back
// key or the header's back button, and when the drawer opens over the screen.
TEST_F(InventoryJourney, WhatIsTypedIsStoredWhenTheScreenIsLeft)
{
    DbTransaction &db = DbTransaction::getInstance();
    const auto storedWidth = [&] { return db.loadStore(0, 1).rows().value(0).width; };
    const auto catalogueWidth = [&] { return db.loadProducts().rows().value(0).width; };
    const std::pair<const char *, std::function<void()>> leavings[] = {
        {"the back key", [&] { journey.key(Qt::Key_Escape); }},
        {"the header's back button", [&] { journey.click(journey.item("screenBackButton")); }},
        {"the drawer",
         [&] {
             journey.click(journey.item("screenMenuButton"));
             QObject *drawer = journey.window()->findChild<QObject *>("sideDrawer");
             ASSERT_TRUE(journey.waitFor([&] { return drawer->property("position").toDouble() == 1; }));
             journey.key(Qt::Key_Escape);
             ASSERT_TRUE(journey.waitFor([&] { return drawer->property("position").toDouble() == 0; }));
             journey.key(Qt::Key_Escape);
         }},
    };
    int typed = 20;
    for (const auto &[name, leave] : leavings) {
        SCOPED_TRACE(name);
        ++typed;
        journey.shell().dispatch("storePage");
        ASSERT_TRUE(on("store"));
        journey.click(journey.item("1Width"));
        journey.key(Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            journey.key(Qt::Key_Backspace);
        journey.type(QString::number(typed));
        leave();
        ASSERT_TRUE(on("mainMenu"));
        EXPECT_EQ(storedWidth(), typed);

        journey.shell().dispatch("pagesPage");
        ASSERT_TRUE(on("pages"));
        QQuickItem *width = journey.item("catalogueNumber");
        journey.click(width);
        journey.key(Qt::Key_End);
        for (int i = 0; i < 6; ++i)
            journey.key(Qt::Key_Backspace);
        journey.type(QString::number(typed + 100));
        leave();
        ASSERT_TRUE(on("mainMenu"));
        EXPECT_EQ(catalogueWidth(), typed + 100);
    }
}

// The next screen reads the stock as it is built: a count typed and not committed is stored before the report
// reads it, and a width typed before the editor that it returns to marks a piece that the stock can no longer hold.
TEST_F(InventoryJourney, LeavingStoresFirst)
{
    journey.shell().dispatch("storePage");
    ASSERT_TRUE(on("store"));
    journey.click(journey.item("1Width"));
    for (const char *typed : {"244", "122", "9"}) {
        journey.type(typed);
        journey.key(Qt::Key_Return);
    }
    ASSERT_TRUE(journey.waitFor([&] { return journey.find("2Width"); }));
    journey.click(journey.item("1Count"));
    journey.key(Qt::Key_End);
    journey.key(Qt::Key_Backspace);
    journey.type("20");
    journey.screenshot("inventory-typed-before-report");
    journey.click(journey.item("storeReportButton"));
    ASSERT_TRUE(on("warehouseReport"));
    EXPECT_EQ(journey.item("countCardValue")->property("text").toString(), "۲۰");
    journey.screenshot("inventory-report-after-leaving");

    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, "کمد", "", "None", int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    OrderDetailRow piece;
    piece.orderId = PubValue::PROJECT_ID;
    piece.width = 200;
    piece.height = 100;
    piece.count = 1;
    piece.productId = 1;
    db.addOrderDetails(piece);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on("store"));
    journey.shell().dispatch("newProject");
    ASSERT_TRUE(on("newProject"));
    QQuickItem *inventory = journey.shown("1", "editorPage");
    journey.click(inventory->findChild<QQuickItem *>("methodRadio"));
    const auto tooBig = [&] {
        return journey.item("pieceRow")->property("row").value<QObject *>()->property("hasDimensionError").toBool();
    };
    ASSERT_FALSE(tooBig()) << "200 x 100 fits on 244 x 122";
    journey.click(inventory->findChild<QQuickItem *>("methodLink"));
    ASSERT_TRUE(on("store"));
    journey.click(journey.item("1Width"));
    journey.key(Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        journey.key(Qt::Key_Backspace);
    journey.type("150");
    journey.click(journey.item("screenBackButton"));
    ASSERT_TRUE(on("newProject"));
    EXPECT_TRUE(tooBig()) << "200 x 100 fits on no 150 x 122 sheet, either way round";
}
