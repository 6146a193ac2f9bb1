#include "inventory/CatalogueListing.h"

#include "Stock.h"
#include "localization/I18n.h"
#include "support/QmlFixture.h"
#include "ui/inputs/TextRules.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <functional>

using CatalogueListingTest = StockTest;

namespace {

// The items below that one, in the visual tree, which delegates belong to.
QList<QQuickItem *> itemsBelow(QQuickItem *item, const QString &objectName)
{
    // Goes depth first, and on below a match as well, so parents come before their children in the
    // list.
    QList<QQuickItem *> found;
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == objectName)
            found.append(child);
        found += itemsBelow(child, objectName);
    }
    return found;
}

// The number field of the first row's cell for that field.
QQuickItem *firstRowField(QQuickItem *screen, const QString &field)
{
    for (QQuickItem *line : itemsBelow(screen, "catalogueRow")) {
        // The order of the visual tree need not be the order of the rows, so the row is known by
        // its index.
        if (line->property("index").toInt() != 0)
            continue;
        for (QQuickItem *cell : itemsBelow(line, "catalogueCell"))
            if (cell->property("field").toString() == field)
                return itemsBelow(cell, "catalogueNumber").value(0);
    }
    // Null until the row has been made, which lets a test wait on it.
    return nullptr;
}

} // namespace

TEST_F(CatalogueListingTest, ListsEachModeAndKeepsEditsAcrossModeChanges)
{
    // Of a type that neither mode asks for, so it must not add to the rows of either.
    file.exec("INSERT INTO Products (id, name, price, isRotate, type, width, height) VALUES "
              "(40, 'band', '1', 'false', 3, 0, 0)");
    CatalogueListing listing;
    EXPECT_EQ(listing.rows().size(), file.value("SELECT COUNT(*) FROM Products WHERE type = 1").toInt());
    auto *first = listing.rows().first().value<GridRowItem *>();
    first->insert("price", "500,000");
    listing.setMode(2);
    EXPECT_EQ(listing.rows().size(), file.value("SELECT COUNT(*) FROM Products WHERE type = 2").toInt());
    // The row item outlives both switches: it is stored below through the pointer taken before
    // them.
    listing.setMode(1);
    EXPECT_EQ(listing.rows().first().value<GridRowItem *>()->value("price"), "500,000");

    listing.store(first);
    EXPECT_EQ(file.rows("SELECT name, price, isRotate, width, height FROM Products WHERE id = 1"),
              QStringList({"ام دی اف شانزده میل|500,000|true|366|183"}));
    // Written on its own, without a store. The store after it must not bring the old true back.
    listing.storeRotation(first, false);
    first->insert("label", "MDF");
    listing.store(first);
    EXPECT_EQ(file.rows("SELECT name, isRotate FROM Products WHERE id = 1"), QStringList({"MDF|false"}));
}

TEST_F(CatalogueListingTest, OpensOnProfilesForABarProject)
{
    // The mode is taken from the project open when the listing is made: typeOptimal 1 opens mode
    // 2, and no project, 0, opens mode 1.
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
    // query_only holds for a single connection, so it has to be set on the one that DbTransaction
    // uses. A trigger lies in the database itself, so it can be made through file.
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
        // Lifted before the assertion, which would otherwise leave the test with the refusal still
        // in force.
        test.allow();
        // One message for store and one for storeRotation.
        ASSERT_EQ(told.size(), 2);
        for (const QList<QVariant> &message : told)
            EXPECT_EQ(message.first().toString(), I18n::t(test.told));
        EXPECT_EQ(file.rows("SELECT * FROM Products ORDER BY id"), products);
    }
}

// The catalogue reads a material's rotation flag as the editor does, and writes back what its row shows.
TEST_F(CatalogueListingTest, TheRotationFlagHasOneReadingAndIsWrittenAsShown)
{
    // Only the first pair names its type; the others take theirs from it.
    for (const auto &[stored, rotates] :
         {std::pair{"1", true}, {"TRUE", true}, {"true", true}, {"0", false}, {"false", false}, {"", false}}) {
        SCOPED_TRACE(stored);
        file.exec(QStringLiteral("UPDATE Products SET isRotate = '%1' WHERE id = 1").arg(QLatin1String(stored)));
        CatalogueListing listing;
        auto *first = listing.rows().first().value<GridRowItem *>();
        ASSERT_EQ(first->value("id").toInt(), 1);
        EXPECT_EQ(first->value("isRotate").toBool(), rotates);
        // Read once more past the listing, so that both readings are made of the same stored text.
        EXPECT_EQ(ProductRow::rotates(DbTransaction::getInstance().getTypeRotateId(1)), rotates);
        listing.store(first);
        // Storing settles the spelling: 1 and TRUE come back as true, 0 and the empty text as
        // false.
        EXPECT_EQ(file.value("SELECT isRotate FROM Products WHERE id = 1").toString(), rotates ? "true" : "false");
    }
}

// The mode toggles take no focus from the field typed in, nor does leaving: the edit under way is stored first, so
// that what the grid shows again is what the database holds, or what it refused, still to be stored.
TEST_F(CatalogueListingTest, WhatIsShownIsStoredAfterATappedModeSwitchAndOnLeaving)
{
    // Each window brings a device of its own.
    device.reset();
    // The cases share one database, so each starts from what the ones before it stored: the price
    // goes 7,500, 8, 9, 6. A width of 25.46 is cut to one decimal, 25.4, and not rounded to 25.5.
    const struct
    {
        const char *leave, *field, *typed, *column, *stored;
        bool refused = false;
    } cases[] = {
        {"mode", "price", "7500", "price", "7,500"}, {"mode", "width", "25.46", "width", "25.4"},
        {"back", "price", "8", "price", "8"},        {"menu", "height", "90", "height", "90"},
        {"destruction", "price", "9", "price", "9"}, {"mode", "price", "6", "price", "6", true},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(std::string(test.leave) + " " + test.field + (test.refused ? " refused" : ""));
        const QString wanted = QString::fromUtf8(test.stored);
        const auto stored = [&] {
            return file.value(QStringLiteral("SELECT %1 FROM Products WHERE id = 1").arg(QLatin1String(test.column)))
                .toString();
        };
        {
            // The block ends the fixture before the last check. For destruction, which has no
            // branch below, the end of the screen alone has to store the text.
            QmlFixture fixture;
            QQuickItem *screen = fixture.load("import Tavrin.Inventory\nPages {}", {360, 640});
            ASSERT_TRUE(screen);
            ASSERT_TRUE(fixture.waitFor([&] { return firstRowField(screen, test.field); }));
            QQuickItem *input = firstRowField(screen, test.field);
            fixture.click(input);
            ASSERT_TRUE(input->hasActiveFocus());
            fixture.type(test.typed);
            // A value that was there already would let the case pass without any write.
            const QString before = stored();
            ASSERT_NE(before, wanted);
            if (test.refused)
                file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Products BEGIN SELECT RAISE(ABORT, 'no'); END");
            // As QByteArray the texts are compared; two char pointers would be compared by
            // address.
            if (QByteArray(test.leave) == "mode") {
                fixture.click(fixture.item("standardProfilesTab"));
                // Checked before the other tab is tapped, so it is the first switch that must have
                // stored the text.
                EXPECT_EQ(stored(), test.refused ? before : wanted);
                fixture.click(fixture.item("standardSheetsTab"));
                ASSERT_TRUE(fixture.waitFor([&] { return firstRowField(screen, test.field); }));
                // The field may show the digits of the locale, so its text is normalised first.
                // After the refusal it still shows the 6 typed, while the database holds 9.
                EXPECT_EQ(TextRules::normalized(firstRowField(screen, test.field)->property("text").toString()),
                          wanted);
            } else if (QByteArray(test.leave) == "back") {
                QMetaObject::invokeMethod(screen, "back");
                EXPECT_EQ(stored(), wanted);
            } else if (QByteArray(test.leave) == "menu") {
                fixture.click(fixture.item("screenMenuButton"));
                EXPECT_EQ(stored(), wanted);
            }
            if (test.refused) {
                EXPECT_TRUE(fixture.shownTexts().contains(I18n::t("common.saveError.general")));
                // Dropped while the screen still lives, so that its end can store the 6 that was
                // refused.
                file.exec("DROP TRIGGER refuse");
            }
        }
        EXPECT_EQ(stored(), wanted);
    }
}
