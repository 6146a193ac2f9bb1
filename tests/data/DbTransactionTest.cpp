/*
 * Exercises DbTransaction on a real SQLite file: settings, stock, products, projects with their
 * pieces and results, transactions, snapshots and the shared instance. The fixture tests start
 * from a fresh copy of the seed and act through db, while file looks at the same data through a
 * second connection or changes it directly. That second view shows what was really stored and
 * committed, apart from how DbTransaction reads it back.
 */
#include "Database.h"

#include "core/Failure.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

using testing::ElementsAre;
using testing::ThrowsMessage;

namespace {

struct DbTransactionTest : testing::Test
{
    // The row goes in with id 0 and the id it received is read back, so no other order may be
    // added in between.
    qint64 addProject(const QString &name, ProjectKind kind = ProjectKind::Sheets)
    {
        db.addOrder({0, name, "1403/02/10", "None", int(kind)});
        return db.getLastOrderId();
    }

    // The defaults make an enabled piece that is no sheet; the other flag values are for tests on
    // what gets left out of a count.
    void addPiece(qint64 orderId, int count, qint64 productId, int isEnable = 1, int isSheet = 0)
    {
        OrderDetailRow piece;
        piece.orderId = orderId;
        piece.count = count;
        piece.width = 60;
        piece.height = 40;
        piece.productId = productId;
        piece.isEnable = isEnable;
        piece.isSheet = isSheet;
        db.addOrderDetails(piece);
    }

    // A missing type is stored as NULL, and a missing priority leaves the choice to
    // addItemToStore.
    StoreRow stock(qint64 productId, std::optional<int> type, std::optional<int> priority = std::nullopt)
    {
        StoreRow row;
        row.width = 244;
        row.height = 122;
        row.count = 1;
        row.productId = productId;
        row.type = type;
        row.priority = priority;
        return row;
    }

    // file must stay above db: members are initialised in this order, and db refers to an object
    // that file owns. Calling file.open() again inside a test would leave db dangling.
    Database file;
    DbTransaction &db = file.open();
};

} // namespace

TEST_F(DbTransactionTest, SettingsAreInsertedIntoAnEmptyTableAndUpdatedInEveryRow)
{
    SettingsRow settings;
    settings.fixed_top = 1.5;
    settings.auto_left = 1;
    settings.unit = "MM";
    settings.sheetPriority = "Manual";
    settings.piecePriority = "Auto";
    settings.thickBlade = 4;

    // With the table emptied, the save finds no row to update and has to insert one.
    file.exec("DELETE FROM Settings");
    EXPECT_THAT(db.loadFanniSettings(), testing::IsEmpty());
    db.saveFanniSettings(settings);
    EXPECT_THAT(file.rows("SELECT * FROM Settings"), ElementsAre("1.5|-|-|-|0|0|10|0|0|4|MM|Manual|Auto|0"));

    // A second row goes in past DbTransaction. The first one turning from MM to CM then shows that
    // the save reaches older rows as well.
    file.exec("INSERT INTO Settings (unit) VALUES ('CM')");
    settings.unit = "CM";
    db.saveFanniSettings(settings);
    EXPECT_THAT(file.rows("SELECT unit, auto_left FROM Settings"), ElementsAre("CM|10", "CM|10"));
}

TEST_F(DbTransactionTest, StockIsListedByProductAndTypeInIdOrder)
{
    StoreRow untyped = stock(2, std::nullopt);
    // Ids follow the order of insertion: 1 and 3 are product 1 of type 1, 2 is product 11 of type
    // 2, and 4 is the untyped row.
    for (StoreRow row : {stock(1, 1), stock(11, 2), stock(1, 1)})
        db.addItemToStore(row);
    db.addItemToStore(untyped);

    const auto ids = [&](qint64 productId, int type) {
        QList<qint64> ids;
        for (const StoreRow &row : db.loadStore(productId, type).rows())
            ids << row.id;
        return ids;
    };
    // A 0 leaves product or type open. The untyped row 4 appears only while the type is open, so
    // ids(0, 1) gives 1 and 3.
    EXPECT_THAT(ids(0, 0), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(ids(0, 1), ElementsAre(1, 3));
    EXPECT_THAT(ids(1, 0), ElementsAre(1, 3));
    EXPECT_THAT(ids(11, 2), ElementsAre(2));
    EXPECT_TRUE(db.loadStore(11, 1).isEmpty());
    // A trim that was never set comes back without a value, not as 0.
    EXPECT_FALSE(db.loadStore(0, 1).data->first().trimTop.has_value());
}

TEST_F(DbTransactionTest, NewStockTakesTheNextFreePriorityOfItsType)
{
    StoreRow bar = stock(11, 2, 7);
    db.addItemToStore(bar);
    // The cases build on each other, so their order matters. The bar with priority 7 makes the
    // next bar 8, while sheets count separately from 1. Untyped rows of products 3 and 404 join
    // the sheets as 2 and 3, although their type stays NULL.
    const struct
    {
        const char *name;
        StoreRow row;
        int priority;
        const char *storedType;
    } cases[] = {
        {"after the highest bar", stock(11, 2), 8, "2"},
        {"first sheet", stock(1, 1), 1, "1"},
        {"untyped sheet material counts among sheets", stock(3, std::nullopt), 2, "-"},
        {"untyped row of a missing product", stock(404, std::nullopt), 3, "-"},
    };
    // Each case is copied, because addItemToStore writes the chosen priority back into the row it
    // is given.
    for (auto test : cases) {
        SCOPED_TRACE(test.name);
        db.addItemToStore(test.row);
        EXPECT_EQ(test.row.priority, test.priority);
        EXPECT_THAT(file.rows("SELECT priority, type, label FROM Store ORDER BY id DESC LIMIT 1"),
                    ElementsAre(QString("%1|%2|").arg(test.priority).arg(test.storedType)));
    }
}

TEST_F(DbTransactionTest, UpdatingStockKeepsThePriorityUnlessOneIsGiven)
{
    StoreRow row = stock(1, 1, 5);
    db.addItemToStore(row);
    // Read back so that the update gets the stored row with its id.
    row = db.getLastStoreId().data->first();
    row.priority.reset();
    row.count = 4;
    // A null string must be stored as empty text: the row below ends in nothing, where NULL would
    // show as "-".
    row.label = QString();
    db.updateStore(row);
    EXPECT_THAT(file.rows("SELECT priority, count, label FROM Store"), ElementsAre("5|4|"));
    row.priority = 3;
    db.updateStore(row);
    EXPECT_EQ(db.loadStore(0).data->first().priority, 3);
}

TEST_F(DbTransactionTest, ProductsAreReadAndEditedByTheCatalogue)
{
    ProductRow product = db.loadProducts(2).data->first();
    product.name = "ام دی اف سفید";
    // The price is text and keeps its commas, so it must come back unchanged rather than as a
    // number.
    product.price = "1,250,000";
    product.isRotate = "true";
    product.width = 280;
    db.updateProduct(product);
    EXPECT_EQ(db.getTypeRotateId(2), "true");
    EXPECT_EQ(db.getProductName(2), "ام دی اف سفید");
    EXPECT_EQ(db.loadProducts(2).data->first().price, "1,250,000");

    // The flag is passed as a bool here but kept as the text "true" or "false".
    db.updateRotateProduct(2, false);
    EXPECT_EQ(db.getTypeRotateId(2), "false");
    // For an unknown id the list is merely empty, while the getters of a single value throw,
    // having nothing to return.
    EXPECT_TRUE(db.loadProducts(9999).isEmpty());
    EXPECT_THROW(db.getProductName(9999), Failure);
    EXPECT_THROW(db.getTypeRotateId(9999), Failure);
}

TEST_F(DbTransactionTest, ValuesAreBoundAndNeverReadAsStatements)
{
    // Pasted into the SQL, this would close the string and drop the table. As a bound value it
    // comes back letter for letter.
    const QString name = "x'); DROP TABLE Orders; --";
    const qint64 id = addProject(name);
    EXPECT_EQ(db.getOrder(id).data->first().name, name);
    db.updateOrders({id, "\"quoted\" ' name", {}, "Components", 2});
    EXPECT_THAT(file.rows("SELECT name, showLabel FROM Orders"), ElementsAre("\"quoted\" ' name|Components"));
}

TEST_F(DbTransactionTest, PiecesAreStoredAndEdited)
{
    const qint64 orderId = addProject("کمد");
    // A project without pieces answers with product 1. Sheet pieces are passed over: product 5
    // leaves the answer at 1, and product 3, though added last, leaves it at 4.
    EXPECT_EQ(db.getLastProductId(orderId), 1);
    addPiece(orderId, 1, 5, 1, 1);
    EXPECT_EQ(db.getLastProductId(orderId), 1);
    addPiece(orderId, 2, 4);
    addPiece(orderId, 1, 3, 1, 1);
    EXPECT_EQ(db.getLastProductId(orderId), 4);

    // Index 1 is the second piece added, the one of product 4.
    const qint64 id = db.getOrderDetails(orderId).data->at(1).id;
    db.updateOrderDetails(id, "72.5", "", "3", 0, 6, 3, "کشو");
    db.updateOrderDetailEdgeBand(id, true, false, true, false, 4);
    // The raw columns reveal swapped arguments. Sizes arrive as text, and the empty one is stored
    // as 0. The last five values are the edge flags 1, 0, 1, 0 and the edge size 4.
    EXPECT_THAT(file.rows(QString("SELECT %1 FROM Order_details WHERE id = %2").arg(OrderDetailRow::columns).arg(id)),
                ElementsAre(QString("%1|3|72.5|0|کشو|0|0|%2|6|3|1|0|1|0|4").arg(id).arg(orderId)));
    db.updateOrderDetailTypeRotate(id, 0);
    db.updateIdProduct(7, id);
    const OrderDetailRow piece = db.getOrderDetails(orderId).data->at(1);
    EXPECT_EQ((std::tuple(piece.typeRotate, piece.productId, piece.edgeSize)), std::tuple(0, 7, 4));

    db.deleteOrderDetails(id);
    EXPECT_EQ(db.getOrderDetails(orderId).data->size(), 2);
    db.deleteOrderDetailsWithOrderId(orderId);
    EXPECT_TRUE(db.getOrderDetails(orderId).isEmpty());
}

TEST_F(DbTransactionTest, TheHomeSummaryCountsEnabledPiecesAndShowsTheResult)
{
    EXPECT_TRUE(db.getOrdersWithSummary().isEmpty());
    const qint64 empty = addProject("خالی");
    const qint64 full = addProject("پر", ProjectKind::Bars);
    // Only enabled pieces that are no sheets count: 2 + 3 + 4 = 9 pieces of products 11 and 12,
    // hence 2 materials. The 50 disabled pieces and the sheet row of 70 would stand out in the
    // sum.
    addPiece(full, 2, 11);
    addPiece(full, 3, 11);
    addPiece(full, 4, 12);
    addPiece(full, 50, 13, 0);
    addPiece(full, 70, 13, 1, 1);
    db.saveOrderResult(full, "{}", "{}", 81.5, 12);

    const QList<OrderSummaryRow> rows = db.getOrdersWithSummary().rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].order.id, empty);
    EXPECT_EQ((std::tuple(rows[0].pieceCount, rows[0].materialCount)), std::tuple(0, 0));
    // Without a saved result these fields stay empty, so the project can be told from one with an
    // efficiency or duration of 0.
    EXPECT_EQ(rows[0].resultStatus, std::nullopt);
    EXPECT_EQ(rows[0].optimizedAt, std::nullopt);
    EXPECT_EQ(rows[1].order.typeOptimal, 1);
    EXPECT_EQ((std::tuple(rows[1].pieceCount, rows[1].materialCount)), std::tuple(9, 2));
    EXPECT_EQ(rows[1].resultStatus, "optimized");
    EXPECT_EQ(rows[1].efficiency, 81.5);
    EXPECT_EQ(rows[1].durationSeconds, 12);
    // The time is set during the save, so the test can only ask that there is one.
    EXPECT_GT(rows[1].optimizedAt.value_or(0), 0);
    EXPECT_TRUE(db.isBranchInventoryProject(full));
    EXPECT_FALSE(db.isBranchInventoryProject(empty));
    // An unknown project is answered with false and does not throw.
    EXPECT_FALSE(db.isBranchInventoryProject(999));
}

TEST_F(DbTransactionTest, ASavedResultReplacesTheEarlierOne)
{
    const qint64 id = addProject("میز");
    db.saveOrderResult(id, "{\"a\":1}", "{}", 50, 3, QJsonObject{{"operationId", "1-2-3"}});
    // This save passes no context, and the one from the first save must vanish with it: the row is
    // replaced whole, not merged.
    db.saveOrderResult(id, "{\"b\":2}", "{\"p\":1}", 60, 0);
    const QList<OrderResultRow> rows = db.getOrderResult(id).rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].resultJson, "{\"b\":2}");
    EXPECT_EQ(rows[0].payloadJson, "{\"p\":1}");
    EXPECT_TRUE(rows[0].inventoryContext.isNull());

    db.saveOrderResult(id, "{}", "{}", 50, 3, QJsonObject{{"operationId", "1-2-3"}});
    EXPECT_EQ(db.getOrderResult(id).data->first().inventoryContext, R"({"operationId":"1-2-3"})");
}

TEST_F(DbTransactionTest, DeletingAProjectRemovesItWholeAndKeepsItsBookings)
{
    const qint64 id = addProject("حذف");
    const qint64 other = addProject("بماند");
    addPiece(id, 1, 1);
    addPiece(other, 1, 1);
    db.saveOrderResult(id, "{}", "{}", 1, 1);
    file.exec(QString("INSERT INTO Inventory_operations VALUES ('op', %1, 1, 1700000000000)").arg(id));

    // A failure half way through leaves the project as it was.
    file.exec("CREATE TRIGGER refuse BEFORE DELETE ON Orders BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Taken after the trigger is made, since the dump includes the schema and would otherwise
    // differ by the trigger itself.
    const QStringList before = file.dump();
    // The trigger refuses only the row in Orders, so whatever was deleted from other tables before
    // it has to come back.
    EXPECT_THROW(db.deleteOrder(id), Failure);
    EXPECT_EQ(file.dump(), before);

    file.exec("DROP TRIGGER refuse");
    db.deleteOrder(id);
    EXPECT_TRUE(db.getOrder(id).isEmpty());
    EXPECT_TRUE(db.getOrderResult(id).isEmpty());
    EXPECT_TRUE(db.getOrderDetails(id).isEmpty());
    EXPECT_FALSE(db.getOrderDetails(other).isEmpty());
    // The booking outlives its project and is still found under the deleted id.
    const InventoryHistory history = db.getInventoryOperationHistory(id);
    EXPECT_EQ(history.count, 1);
    EXPECT_EQ(history.lastRegisteredAt, 1700000000000);
    EXPECT_EQ(db.getInventoryOperationHistory(other).lastRegisteredAt, std::nullopt);
    EXPECT_TRUE(db.isInventoryOperationRegistered("op"));
    // Pasted into the SQL, the quote would end the string after op and the dashes would hide the
    // rest, giving a match. Bound, it is simply another id.
    EXPECT_FALSE(db.isInventoryOperationRegistered("op'--"));
}

TEST_F(DbTransactionTest, ATransactionKeepsAllWritesOrNone)
{
    // The inner transaction ends well, yet its project goes too when the outer one fails: an inner
    // success is not final.
    EXPECT_THROW(db.transaction([&] {
        addProject("نیمه کاره");
        db.transaction([&] { addProject("درونی"); });
        throw Failure("stop");
    }),
                 Failure);
    EXPECT_TRUE(db.getOrders().isEmpty());
    EXPECT_FALSE(db.inTransaction());

    // An inner failure that the caller handles undoes only the inner part.
    db.transaction([&] {
        addProject("بیرونی");
        // EXPECT_THROW catches the Failure inside the outer work, so the outer transaction carries
        // on and commits its own project.
        EXPECT_THROW(db.transaction([&] {
            addProject("درونی");
            // A write to a second table shows that the inner part is undone as a whole.
            addPiece(db.getLastOrderId(), 1, 1);
            throw Failure("stop");
        }),
                     Failure);
        EXPECT_TRUE(db.inTransaction());
    });
    EXPECT_THAT(file.rows("SELECT name FROM Orders"), ElementsAre("بیرونی"));
    EXPECT_THAT(file.rows("SELECT * FROM Order_details"), testing::IsEmpty());
}

TEST_F(DbTransactionTest, ASnapshotIsRefusedWhileBusyAndNeverOverwrites)
{
    const QString target = file.folder() + "/backups/a/copy.db";
    addProject("نسخه");
    // An open transaction makes the snapshot fail, and the check after it makes sure that no file
    // was left at the target.
    db.transaction([&] {
        EXPECT_THAT([&] { db.snapshotTo(target); }, ThrowsMessage<Failure>(testing::StrEq("backup.databaseBusy")));
    });
    EXPECT_FALSE(QFile::exists(target));

    db.snapshotTo(target);
    // The copy is opened as a database of its own, which proves that it is usable and not merely
    // present.
    EXPECT_EQ(DbTransaction(target).getOrders().data->first().name, "نسخه");

    // A refused snapshot must harm neither side: the live file goes on to take a second project,
    // and the copy keeps its one.
    EXPECT_THROW(db.snapshotTo(target), Failure);
    addProject("بعدی");
    EXPECT_EQ(db.getOrders().data->size(), 2);
    EXPECT_EQ(DbTransaction(target).getOrders().data->size(), 1);

    db.closeDb();
    EXPECT_FALSE(db.isOpen());
    // The new name rules out a refusal over an existing file, so the message comes from the closed
    // connection.
    EXPECT_THAT([&] { db.snapshotTo(target + "2"); }, ThrowsMessage<Failure>(testing::StrEq("backup.databaseBusy")));
    EXPECT_THROW(db.getOrders(), Failure);
}

TEST(SharedDbTransaction, OpensTheLiveFileAndCanBeReplaced)
{
    const TestDevice device;
    // Without an instance, getInstance has to open the live file. As there is none, it must throw
    // and leave neither an instance nor a newly created file behind.
    DbTransaction::setInstance(nullptr);
    EXPECT_THROW(DbTransaction::getInstance(), Failure);
    EXPECT_FALSE(DbTransaction::hasInstance());
    EXPECT_FALSE(QFile::exists(DbTransaction::liveFile()));

    // Serves only as a source of seed files here; its own connection is never opened.
    const Database seed;
    QDir().mkpath(QFileInfo(DbTransaction::liveFile()).path());
    ASSERT_TRUE(QFile::copy(seed.path(), DbTransaction::liveFile()));
    DbTransaction &live = DbTransaction::getInstance();
    EXPECT_EQ(&DbTransaction::getInstance(), &live);
    EXPECT_EQ(live.dbFile(), DbTransaction::liveFile());
    live.addOrder({0, "زنده", "", "None", 2});

    // A restore puts an instance on another file in its place.
    DbTransaction::setInstance(std::make_unique<DbTransaction>(seed.path()));
    EXPECT_EQ(DbTransaction::getInstance().dbFile(), seed.path());
    EXPECT_TRUE(DbTransaction::getInstance().getOrders().isEmpty());
    // Dropping the replacement sends the next getInstance back to the live file, where the project
    // added earlier is still stored.
    DbTransaction::setInstance(nullptr);
    EXPECT_EQ(DbTransaction::getInstance().getOrders().data->size(), 1);
    // Leaves no shared instance to later tests and closes the live file before the locals of this
    // test are destroyed.
    DbTransaction::setInstance(nullptr);
}
