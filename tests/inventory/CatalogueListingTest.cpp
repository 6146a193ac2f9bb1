#include "inventory/CatalogueListing.h"

#include "Stock.h"
#include "localization/I18n.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <functional>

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

TEST_F(CatalogueListingTest, ARefusedWriteIsToldInTheScreensOwnWordsAndStoresNothing)
{
    const QStringList products = file.rows("SELECT * FROM Products ORDER BY id");
    CatalogueListing listing;
    auto *first = listing.rows().first().value<GridRowItem *>();
    first->insert("label", "MDF");
    const QSqlDatabase connection = DbTransaction::getInstance().connection();
    // Told by what refused it, never in the engine's own words.
    const struct
    {
        const char *name;
        std::function<void()> refuse, allow;
        const char *told;
    } cases[] = {
        {"the database refuses the row",
         [&] { file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Products BEGIN SELECT RAISE(ABORT, 'no'); END"); },
         [&] { file.exec("DROP TRIGGER refuse"); }, "common.saveError.general"},
        {"the database may not be written", [&] { QSqlQuery(connection).exec("PRAGMA query_only = 1"); },
         [&] { QSqlQuery(connection).exec("PRAGMA query_only = 0"); }, "common.saveError.readOnly"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        QSignalSpy told(&listing, &CatalogueListing::message);
        test.refuse();
        listing.store(first);
        listing.storeRotation(first, false);
        test.allow();
        ASSERT_EQ(told.size(), 2);
        for (const QList<QVariant> &message : told)
            EXPECT_EQ(message.first().toString(), I18n::t(test.told));
        EXPECT_EQ(file.rows("SELECT * FROM Products ORDER BY id"), products);
    }
}

// The catalogue reads a material's rotation flag as the editor does, and writes back what its row shows.
TEST_F(CatalogueListingTest, TheRotationFlagHasOneReadingAndIsWrittenAsShown)
{
    for (const auto &[stored, rotates] :
         {std::pair{"1", true}, {"TRUE", true}, {"true", true}, {"0", false}, {"false", false}, {"", false}}) {
        SCOPED_TRACE(stored);
        file.exec(QStringLiteral("UPDATE Products SET isRotate = '%1' WHERE id = 1").arg(QLatin1String(stored)));
        CatalogueListing listing;
        auto *first = listing.rows().first().value<GridRowItem *>();
        ASSERT_EQ(first->value("id").toInt(), 1);
        EXPECT_EQ(first->value("isRotate").toBool(), rotates);
        EXPECT_EQ(ProductRow::rotates(DbTransaction::getInstance().getTypeRotateId(1)), rotates);
        listing.store(first);
        EXPECT_EQ(file.value("SELECT isRotate FROM Products WHERE id = 1").toString(), rotates ? "true" : "false");
    }
}
