/*
 * Checks what opening a database file does to it: an old file gains the newer tables, columns and
 * products, a current one stays as it is, and an unusable one is refused untouched. The old files
 * are built from SQL text, which a test can extend to set up its own starting point. A test then
 * opens the file to run the upgrade and compares the rows or a dump of the whole file with what it
 * expects. The last tests look at the seed file and at the ids given to new projects.
 */
#include "Database.h"

#include "core/Failure.h"
#include "data/ProductCatalogMigration.h"
#include "support/Testing.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A file as the first versions of the program left it: no results, no bookings, stock without priorities, types,
// trims or labels, and pieces without edge bands.
const QString OldFile = R"(
    CREATE TABLE Settings (fixed_top REAL, fixed_bottom REAL, fixed_left REAL, fixed_right REAL, auto_top INTEGER,
        auto_bottom INTEGER, auto_left INTEGER, auto_right INTEGER, min_cut_margin REAL, thickBlade REAL, unit TEXT,
        sheetPriority TEXT, piecePriority TEXT, lessThan REAL);
    CREATE TABLE Products (id INTEGER PRIMARY KEY, name TEXT, price TEXT, isRotate TEXT, type INTEGER, width REAL,
        height REAL);
    CREATE TABLE Store (id INTEGER PRIMARY KEY, width REAL, height REAL, count INTEGER, productId INTEGER);
    CREATE TABLE Orders (id INTEGER PRIMARY KEY, name TEXT, date TEXT, showLabel TEXT, typeOptimal INTEGER);
    CREATE TABLE Order_details (id INTEGER PRIMARY KEY, count INTEGER, width REAL, height REAL, label TEXT,
        isEnable INTEGER, isSheet INTEGER, orderId INTEGER, productId INTEGER, typeRotate INTEGER);
    INSERT INTO Settings VALUES (1, 1, 1, 1, 10, 0, 0, 10, 0.2, 0.4, 'CM', 'Auto', 'Auto', 0.1);
    INSERT INTO Products VALUES (1, 'ام دی اف', '1,200,000', 'true', 1, 366, 183);
    INSERT INTO Products VALUES (2, 'قرنیز یک', '90000', 'false', 2, 300, 0);
    INSERT INTO Store VALUES (4, 366, 183, 2, 1);
    INSERT INTO Store VALUES (5, 300, 0, 6, 2);
    INSERT INTO Store VALUES (7, 200, 100, 1, 1);
    INSERT INTO Store VALUES (9, 120, 40, 3, 1);
    INSERT INTO Orders VALUES (3, 'کابینت آشپزخانه', '1403/05/01', 'None', 2);
    INSERT INTO Order_details VALUES (8, 2, 60, 40, 'در', 1, 0, 3, 1, 3);
)";

} // namespace

// In the expected rows "-" stands for NULL and nothing between bars for an empty text. Each stock
// row takes its type from its product and its priority from its place among the rows of that type:
// rows 4, 7 and 9 are sheets and get 1, 2 and 3, while row 5 is the only profile and starts again
// at 1.
TEST(Schema, AnOldFileUpgradesWithoutLoss)
{
    Database file(OldFile);
    file.open();
    file.close();

    EXPECT_THAT(file.rows("SELECT * FROM Store ORDER BY id"),
                ElementsAre("4|366|183|2|1|1|-|-|-|-|1|", "5|300|0|6|2|1|-|-|-|-|2|", "7|200|100|1|1|2|-|-|-|-|1|",
                            "9|120|40|3|1|3|-|-|-|-|1|"));
    // The ten old values keep their places, and the five added columns hold values rather than
    // NULL.
    EXPECT_THAT(file.rows("SELECT * FROM Order_details"), ElementsAre("8|2|60|40|در|1|0|3|1|3|0|0|0|0|2"));
    EXPECT_THAT(file.rows("SELECT * FROM Orders"), ElementsAre("3|کابینت آشپزخانه|1403/05/01|None|2"));
    EXPECT_THAT(file.rows("SELECT * FROM Settings"), ElementsAre("1|1|1|1|10|0|0|10|0.2|0.4|CM|Auto|Auto|0.1"));
    EXPECT_THAT(file.rows("SELECT name FROM pragma_table_info('Order_results')"),
                ElementsAre("orderId", "status", "resultJson", "payloadJson", "efficiency", "durationSeconds",
                            "optimizedAt", "inventoryContext"));
    EXPECT_THAT(file.rows("SELECT name FROM pragma_table_info('Inventory_operations')"),
                ElementsAre("operationId", "orderId", "returnedRemnants", "registeredAt"));

    // The existing profile blocks only its own name and type; the edge bands come as type 3.
    EXPECT_THAT(file.rows("SELECT name, type FROM Products WHERE name = 'قرنیز یک'"), ElementsAre("قرنیز یک|2"));
    // Two products were there and eleven are added, so the profile that already existed was not
    // inserted a second time.
    EXPECT_EQ(file.value("SELECT COUNT(*) FROM Products").toInt(), 2 + 11);
    EXPECT_THAT(file.rows("SELECT name, price, isRotate, type, width, height FROM Products WHERE type = 3"),
                ElementsAre("PVC - 1mm|0|false|3|1|0", "PVC - 2mm|0|false|3|2|0"));
    EXPECT_THAT(file.rows("SELECT id FROM Application_migrations"), ElementsAre(ProductCatalogMigration::ID));
}

// Priorities that are already set stay, and a missing one becomes the row's position by id, not
// the highest priority plus one. Among the sheets 4, 7, 9 and 12, row 9 is third and gets 3
// although 5 and 6 are in use before it, and row 12 gets 4. The priority column exists before the
// upgrade here, so adding it again must not be attempted or must do no harm.
TEST(Schema, ABackFillNumbersRowsByIdWithinTheirType)
{
    Database file(OldFile + R"(
        ALTER TABLE Store ADD COLUMN priority INTEGER;
        UPDATE Store SET priority = 5 WHERE id = 4;
        UPDATE Store SET priority = 6 WHERE id = 7;
        INSERT INTO Store (id, width, height, count, productId) VALUES (12, 50, 50, 1, 99);
    )");
    file.open();
    file.close();

    // Row 12's product is gone: it keeps a NULL type and counts among the sheets.
    EXPECT_THAT(file.rows("SELECT id, type, priority FROM Store ORDER BY id"),
                ElementsAre("4|1|5", "5|2|1", "7|1|6", "9|1|3", "12|-|4"));
}

TEST(Schema, OpeningACurrentFileChangesNothing)
{
    Database file;
    file.open();
    file.close();
    // Taken after a first open, so that the comparison covers the second open alone.
    const QStringList before = file.dump();
    file.open();
    file.close();
    EXPECT_EQ(file.dump(), before);
}

// Ids 1 and 2 are the old file's own products, so the DELETE removes just what the migration
// added. The count staying at 2 shows that the recorded marker stops a second run, and that
// products a user deletes do not come back at the next start.
TEST(Schema, TheCatalogueMigrationRunsOncePerFile)
{
    Database file(OldFile);
    file.open();
    file.close();
    file.exec("DELETE FROM Products WHERE id > 2");
    file.open();
    file.close();
    EXPECT_EQ(file.value("SELECT COUNT(*) FROM Products").toInt(), 2);
}

// The trigger refuses only products of type 3, so other inserts of the same migration may already
// have succeeded when it fires. They must be rolled back together with the marker table itself: a
// marker left behind would make the next open skip the migration. Once the trigger is gone, that
// open reaches the full 2 + 11 products.
TEST(Schema, AFailingMigrationLeavesNoProductAndNoMarker)
{
    Database file(OldFile + R"(
        CREATE TRIGGER refuse BEFORE INSERT ON Products WHEN NEW.type = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END;
    )");
    EXPECT_THROW(file.open(), Failure);
    EXPECT_EQ(file.value("SELECT COUNT(*) FROM Products").toInt(), 2);
    EXPECT_EQ(file.value("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Application_migrations'").toInt(), 0);

    // The next open finishes the work.
    file.exec("DROP TRIGGER refuse");
    file.open();
    EXPECT_EQ(file.value("SELECT COUNT(*) FROM Products").toInt(), 13);
}

TEST(Schema, AMissingOrDamagedFileFailsAndStaysAsItWas)
{
    const struct
    {
        const char *name;
        // No value means that the file is not created at all; an empty array means a file of zero
        // bytes.
        std::optional<QByteArray> content;
        const char *message;
    } cases[] = {
        {"missing", std::nullopt, "does not exist"},
        {"empty", QByteArray(), "holds no table"},
        {"not a database", QByteArray("PK\3\4 a workbook, not a database").repeated(200), "cannot be read"},
        {"torn header", QByteArray("SQLite format 3").append(4096, '\xff'), "cannot be read"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QTemporaryDir folder;
        const QString path = folder.filePath("tavrin.db");
        if (test.content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*test.content);
        }
        // SQLite by default creates a missing file when it opens one, so the checks below also
        // require that none has appeared, that existing bytes are the same, and that no journal or
        // other file is left beside it.
        EXPECT_THAT([&] { DbTransaction db(path); }, testing::ThrowsMessage<Failure>(HasSubstr(test.message)));
        EXPECT_EQ(QFile::exists(path), test.content.has_value());
        if (test.content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), *test.content);
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), test.content ? QStringList{"tavrin.db"} : QStringList());
    }
}

TEST(Schema, TheSeedHoldsTheSettingsAndACatalogueFromIdOne)
{
    Database file;
    DbTransaction &db = file.open();

    const QList<SettingsRow> settings = db.loadFanniSettings();
    ASSERT_EQ(settings.size(), 1);
    const SettingsRow &s = settings.first();
    EXPECT_EQ(s.unit, "CM");
    EXPECT_EQ(s.sheetPriority, "Auto");
    EXPECT_EQ(s.piecePriority, "Auto");
    EXPECT_EQ(s.fixed_top, 0.0);
    EXPECT_EQ(s.fixed_right, 0.0);
    EXPECT_EQ((std::tuple(s.auto_top, s.auto_right, s.auto_bottom, s.auto_left)), std::tuple(10, 10, 0, 0));
    EXPECT_GT(s.thickBlade, 0);

    const QList<ProductRow> products = db.loadProducts().rows();
    // Stops the test here if the list is too short, because the loop indexes the first ten
    // entries.
    ASSERT_GE(products.size(), 10);
    for (qsizetype i = 0; i < 10; ++i) {
        SCOPED_TRACE(products[i].name.toStdString());
        EXPECT_EQ(products[i].id, i + 1);
        EXPECT_EQ(products[i].type, int(ProductType::Sheet));
        EXPECT_GT(products[i].width, products[i].height);
        EXPECT_GT(products[i].height, 0);
        // toLongLong gives 0 for a text it cannot read as a whole number, so this also rejects a
        // price written with separators, such as "1,200,000".
        EXPECT_GT(products[i].price.toLongLong(), 0);
    }
    EXPECT_TRUE(std::any_of(products.begin(), products.end(),
                            [](const ProductRow &p) { return p.type == int(ProductType::Profile); }));
    EXPECT_TRUE(db.loadStore(0).isEmpty());
    EXPECT_TRUE(db.getOrders().isEmpty());
}

TEST(Schema, ANewProjectInheritsNothingOfADeletedOne)
{
    // The seed never hands out an id twice; an older file would, so the id is chosen above what is left behind.
    const auto check = [](Database &file) {
        DbTransaction &db = file.open();
        db.addOrder({0, "یک", "1403/01/01", "None", 2});
        const qint64 first = db.getLastOrderId();
        file.exec(QString("INSERT INTO Inventory_operations VALUES ('op', %1, 0, 1)").arg(first));
        db.deleteOrder(first);
        // A piece row that the old way of deleting a project could leave behind.
        file.exec(QString("INSERT INTO Order_details (count, orderId) VALUES (1, %1)").arg(first + 1));
        db.addOrder({0, "دو", "1403/01/01", "None", 2});
        const qint64 second = db.getLastOrderId();
        // With first as 4, the booking belongs to 4 and the stray piece to 5, so the new project
        // must get 6. Reusing 4 or taking 5 would give it a history or pieces that are not its
        // own.
        EXPECT_EQ(second, first + 2);
        EXPECT_EQ(db.getInventoryOperationHistory(second).count, 0);
        EXPECT_TRUE(db.getOrderDetails(second).isEmpty());
    };
    Database seed;
    check(seed);
    Database old(OldFile);
    check(old);
}
