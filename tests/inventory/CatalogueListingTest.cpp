#include "inventory/CatalogueListing.h"

#include "Stock.h"

using CatalogueListingTest = StockTest;

TEST_F(CatalogueListingTest, ListsEachModeAndKeepsEditsAcrossModeChanges)
{
    file.exec("INSERT INTO Products (id, name, price, isRotate, type, width, height) VALUES "
              "(40, 'band', '1', 'false', 3, 0, 0)");
    CatalogueListing listing;
    EXPECT_EQ(listing.rows().size(), file.value("SELECT COUNT(*) FROM Products WHERE type = 1").toInt());
    auto *first = listing.rows().first().value<GridRowItem *>();
    first->insert("price", "500,000");
    listing.setMode(2);
    EXPECT_EQ(listing.rows().size(), file.value("SELECT COUNT(*) FROM Products WHERE type = 2").toInt());
    listing.setMode(1);
    EXPECT_EQ(listing.rows().first().value<GridRowItem *>()->value("price"), "500,000");

    listing.store(first);
    EXPECT_EQ(file.rows("SELECT name, price, isRotate, width, height FROM Products WHERE id = 1"),
              QStringList({"ام دی اف شانزده میل|500,000|true|366|183"}));
    listing.storeRotation(first, false);
    first->insert("label", "MDF");
    listing.store(first);
    EXPECT_EQ(file.rows("SELECT name, isRotate FROM Products WHERE id = 1"), QStringList({"MDF|false"}));
}

TEST_F(CatalogueListingTest, OpensOnProfilesForABarProject)
{
    file.exec("INSERT INTO Orders (id, name, date, showLabel, typeOptimal) VALUES (3, 'p', 'd', 'None', 1)");
    PubValue::PROJECT_ID = 3;
    EXPECT_EQ(CatalogueListing().mode(), 2);
    PubValue::PROJECT_ID = 0;
    EXPECT_EQ(CatalogueListing().mode(), 1);
}
