/*
 * Checks the booking that takes the sheets or bars of a cutting plan out of the stock, optionally
 * puts the remnants back, and records the operation. The fixture opens a file with one project; a
 * test adds stock, takes a snapshot of it, and books pages against that snapshot. The snapshot has
 * to be taken after the stock is added, since it lists the rows a booking may draw on. Refused
 * bookings are judged by a dump of the whole file before and after. The tests without the fixture
 * cover how flags on pages and products are read.
 */
#include "Database.h"

#include "core/Failure.h"
#include "localization/I18n.h"
#include "support/Testing.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSqlQuery>
#include <functional>

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Keeps an unset trim apart from a trim of 0 by writing it as JSON null.
QJsonValue orNull(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

// What the request builder snapshots of a stock row.
QJsonObject source(const StoreRow &row)
{
    // The label goes out twice, and it is inventoryCode that is compared with the code of a page.
    // An unset priority becomes 0, whereas unset trims and an unset type stay null.
    return {
        {"id", row.id},
        {"width", row.width},
        {"height", row.height},
        {"count", row.count},
        {"productId", row.productId},
        {"priority", row.priority.value_or(0)},
        {"trimTop", orNull(row.trimTop)},
        {"trimBottom", orNull(row.trimBottom)},
        {"trimLeft", orNull(row.trimLeft)},
        {"trimRight", orNull(row.trimRight)},
        {"type", row.type ? QJsonValue(*row.type) : QJsonValue()},
        {"label", row.label},
        {"inventoryCode", row.label},
        {"inventoryMaterialName", "ام دی اف"},
    };
}

// The empty code fits stock added without a label, and product 1 is the default of addStock, so
// such a page matches such a row if the sizes agree.
QJsonObject sheetPage(double width, double height, int count, const QJsonArray &remnants = {})
{
    return {{"Width", width}, {"Height", height}, {"Count", count},
            {"IdProduct", 1}, {"Code", ""},       {"WeastRects", remnants}};
}

QJsonObject rect(double width, double height)
{
    return {{"Width", width}, {"Height", height}};
}

struct StockBookingTest : testing::Test
{
    // Returns the row as read back from the file, so that the caller has the id it was given. Type
    // 1 is a sheet and type 2 a bar.
    StoreRow addStock(double width, double height, int count, int type = 1, qint64 productId = 1,
                      const QString &label = "")
    {
        StoreRow row;
        row.width = width;
        row.height = height;
        row.count = count;
        row.type = type;
        row.productId = productId;
        row.label = label;
        db.addItemToStore(row);
        return db.getLastStoreId().data->first();
    }

    // The snapshot of the current stock, as a run would have taken it.
    QJsonObject context()
    {
        // The argument 0 does not restrict the product: sheets of product 1 and bars of product 11
        // both come through it.
        QJsonArray rows;
        for (const StoreRow &row : db.loadStore(0).rows())
            rows << source(row);
        // The counter gives each snapshot its own operation id. Booking one snapshot twice
        // therefore repeats the same operation, and a new booking needs a new call.
        return {{"orderId", orderId},
                {"operationId", QString("%1-1700000000000-%2").arg(orderId).arg(++runs)},
                {"unit", "CM"},
                {"sourceRows", rows}};
    }

    void book(const QJsonArray &pages, const QJsonObject &snapshot, bool returnRemnants = false)
    {
        db.registerInventoryOperation(orderId, pages, snapshot, returnRemnants);
    }

    // The height is listed as well because the bar test needs to see it.
    QStringList counts() { return file.rows("SELECT id, count, height FROM Store ORDER BY id"); }

    Database file;
    // Members are initialised in the order they are declared: the file must exist before it is
    // opened, and the connection before the project is added through it.
    DbTransaction &db = file.open();
    qint64 orderId = [&] {
        db.addOrder({0, "کابینت", "", "None", 2});
        return db.getLastOrderId();
    }();
    int runs = 0;
};

} // namespace

// The pages need 2 + 3 = 5 sheets. Row a comes first and gives its 4, row b gives the last one and
// keeps 9, so the second page is served from two rows. The emptied row stays in the stock with a
// count of 0.
TEST_F(StockBookingTest, PagesDrawOnTheRowsByPriorityAndTheBookingIsRecordedOnce)
{
    const StoreRow a = addStock(244, 122, 4);
    const StoreRow b = addStock(244, 122, 10);
    const QJsonObject snapshot = context();
    const QJsonArray pages{sheetPage(244, 122, 2), sheetPage(244, 122, 3)};

    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    book(pages, snapshot);
    EXPECT_THAT(counts(), ElementsAre(QString("%1|0|122").arg(a.id), QString("%1|9|122").arg(b.id)));
    EXPECT_TRUE(db.isInventoryOperationRegistered(snapshot["operationId"].toString()));

    QSqlQuery query(db.connection());
    ASSERT_TRUE(query.exec(QString("SELECT %1 FROM Inventory_operations").arg(InventoryOperationRow::columns)));
    ASSERT_TRUE(query.next());
    const InventoryOperationRow record = InventoryOperationRow::read(query);
    EXPECT_FALSE(query.next());
    EXPECT_EQ(record.operationId, snapshot["operationId"].toString());
    EXPECT_EQ(record.orderId, orderId);
    EXPECT_FALSE(record.returnedRemnants);
    EXPECT_GE(record.registeredAt, start);
    query.finish();
    EXPECT_EQ(db.getInventoryOperationHistory(orderId).count, 1);

    const QStringList after = file.dump();
    // Row b alone still holds enough for five sheets, so it is the repeated operation id and not a
    // shortage that refuses this booking. The exact key also shows that the id is checked before
    // the stock can raise another complaint.
    EXPECT_THAT([&] { book(pages, snapshot); }, ThrowsMessage<Failure>(StrEq("duzova.inventory.alreadyRegistered")));
    EXPECT_EQ(file.dump(), after);
}

// Each case alters the file, the snapshot or the pages after the snapshot was taken, and the
// booking must then fail as a whole. The "changed" key means that the stock or unit no longer
// offers what the page and snapshot describe; the "invalid" key means that the request itself
// cannot be read or makes no sense. The last two cases let SQLite fail instead and look for its
// own text in the message.
TEST_F(StockBookingTest, AnyRefusalChangesNothing)
{
    const struct
    {
        const char *name;
        std::function<void(Database &, QJsonObject &, QJsonArray &)> change;
        const char *key;
    } cases[] = {
        {"count dropped below the page", [](Database &f, auto &, auto &) { f.exec("UPDATE Store SET count = 1"); },
         "duzova.inventory.changed"},
        {"row deleted", [](Database &f, auto &, auto &) { f.exec("DELETE FROM Store"); }, "duzova.inventory.changed"},
        {"label changed", [](Database &f, auto &, auto &) { f.exec("UPDATE Store SET label = 'B'"); },
         "duzova.inventory.changed"},
        {"width changed", [](Database &f, auto &, auto &) { f.exec("UPDATE Store SET width = 244.01"); },
         "duzova.inventory.changed"},
        {"material changed", [](Database &f, auto &, auto &) { f.exec("UPDATE Store SET productId = 2"); },
         "duzova.inventory.changed"},
        {"type changed", [](Database &f, auto &, auto &) { f.exec("UPDATE Store SET type = 2"); },
         "duzova.inventory.changed"},
        {"trim changed", [](Database &f, auto &, auto &) { f.exec("UPDATE Store SET trimLeft = 1"); },
         "duzova.inventory.changed"},
        {"unit changed", [](Database &f, auto &, auto &) { f.exec("UPDATE Settings SET unit = 'MM'"); },
         "duzova.inventory.changed"},
        {"page of another label",
         [](Database &, auto &, auto &p) {
             // Reading from a QJsonArray yields a copy, so the altered page has to be put back as
             // a new list.
             QJsonObject page = p[0].toObject();
             page["Code"] = "A";
             p = {page};
         },
         "duzova.inventory.changed"},
        {"count 0", [](Database &, auto &, auto &p) { p = {sheetPage(244, 122, 0)}; }, "duzova.inventory.invalid"},
        {"count 2.5",
         [](Database &, auto &, auto &p) {
             // A fraction is refused rather than rounded to 2 or 3 sheets.
             QJsonObject page = sheetPage(244, 122, 1);
             page["Count"] = 2.5;
             p = {page};
         },
         "duzova.inventory.invalid"},
        {"count not a number",
         [](Database &, auto &, auto &p) {
             QJsonObject page = sheetPage(244, 122, 1);
             page["Count"] = "two";
             p = {page};
         },
         "duzova.inventory.invalid"},
        {"sheet page without height", [](Database &, auto &, auto &p) { p = {sheetPage(244, 0, 1)}; },
         "duzova.inventory.invalid"},
        {"remnant of width 0", [](Database &, auto &, auto &p) { p = {sheetPage(244, 122, 1, {rect(0, 40)})}; },
         "duzova.inventory.invalid"},
        {"no pages", [](Database &, auto &, auto &p) { p = {}; }, "duzova.inventory.invalid"},
        {"no operation id", [](Database &, auto &c, auto &) { c.remove("operationId"); }, "duzova.inventory.invalid"},
        {"another project", [](Database &, auto &c, auto &) { c["orderId"] = 99; }, "duzova.inventory.invalid"},
        {"source rows not a list", [](Database &, auto &c, auto &) { c["sourceRows"] = QJsonObject(); },
         "duzova.inventory.invalid"},
        // Failures of the engine in the middle of the booking undo the deductions made before them.
        {"remnant refused",
         [](Database &f, auto &, auto &) {
             // Taking sheets only updates a row, so this trigger leaves the deduction alone and
             // fires when the remnant is inserted as a new row.
             f.exec("CREATE TRIGGER refuse BEFORE INSERT ON Store BEGIN SELECT RAISE(ABORT, 'no room'); END");
         },
         "no room"},
        {"record refused",
         [](Database &f, auto &, auto &) {
             f.exec("CREATE TRIGGER refuse BEFORE INSERT ON Inventory_operations "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
         },
         "disk full"},
    };
    const StoreRow a = addStock(244, 122, 4);
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        QJsonObject snapshot = context();
        QJsonArray pages{sheetPage(244, 122, 2, {rect(120, 40)})};
        test.change(file, snapshot, pages);
        // Taken after the case has made its change, so that only the work of the booking can make
        // a difference.
        const QStringList before = file.dump();
        // Remnants are returned in each case, because otherwise they are not read and the two
        // remnant cases would not fail.
        EXPECT_THAT([&] { book(pages, snapshot, true); }, ThrowsMessage<Failure>(testing::HasSubstr(test.key)));
        EXPECT_EQ(file.dump(), before);
        EXPECT_FALSE(db.inTransaction());

        // The triggers go first, since the one on Store would refuse the INSERT below. The row
        // then comes back under its old id with the values it had at the start, so that no case
        // sees what another one did.
        file.exec("DROP TRIGGER IF EXISTS refuse");
        file.exec("UPDATE Settings SET unit = 'CM'");
        file.exec("DELETE FROM Store");
        file.exec(QString("INSERT INTO Store (id, width, height, count, productId, priority, type, label) "
                          "VALUES (%1, 244, 122, 4, 1, 1, 1, '')")
                      .arg(a.id));
    }
    // A project id of 0 and a missing snapshot are refused too, although the pages are sound.
    EXPECT_THROW(db.registerInventoryOperation(0, {sheetPage(244, 122, 1)}, context(), false), Failure);
    EXPECT_THROW(db.registerInventoryOperation(orderId, {sheetPage(244, 122, 1)}, std::nullopt, false), Failure);
}

// A booking tolerates what is not a real change: an unset trim against 0, a width off by a
// ten-millionth, "cm" against "CM", and a project id given as text. The refusals above set the
// other limit, where a width of 244.01 counts as changed.
TEST_F(StockBookingTest, SmallDifferencesAndSpellingsStillMatch)
{
    StoreRow row = addStock(244, 122, 4);
    QJsonObject snapshot = context();
    // The snapshot has no trims, the stock row now has trims of 0; the unit differs only in case.
    file.exec("UPDATE Store SET trimTop = 0, trimBottom = 0, width = 244.0000001");
    file.exec("UPDATE Settings SET unit = 'cm'");
    snapshot["orderId"] = QString::number(orderId);
    // Remnants that are not returned are not read either.
    QJsonObject page = sheetPage(244, 122, 1, {rect(0, 0)});
    page["code"] = "ignored because Code is there";
    book({page}, snapshot);
    EXPECT_EQ(db.loadStore(0).data->first().count, 3);

    // A snapshot row without a code serves every page.
    snapshot = context();
    // The values come out of the JSON as copies, so the row without its code is written back into
    // the list and the list into the snapshot. The fresh snapshot above matters as well, because
    // the earlier operation id is already recorded.
    QJsonArray rows = snapshot["sourceRows"].toArray();
    QJsonObject first = rows[0].toObject();
    first.remove("inventoryCode");
    rows[0] = first;
    snapshot["sourceRows"] = rows;
    // The stock row has an empty label, so code Z would be refused if the snapshot row still had
    // its code. The second sheet goes out and 3 becomes 2.
    page["Code"] = "Z";
    book({page}, snapshot);
    EXPECT_EQ(db.loadStore(row.productId).data->first().count, 2);
}

// The stock already holds two rows of the remnant's size, but one has another label and the other
// a trim, so neither may take it. The booking must add a third row, and the next booking must find
// that one.
TEST_F(StockBookingTest, RemnantsJoinAnEqualUntrimmedRowOrBecomeANewOne)
{
    const QString remnantLabel = I18n::t("duzova.inventory.remnantLabel");
    addStock(244, 122, 10);
    const StoreRow labelled = addStock(120, 40, 1, 1, 1, "A");
    StoreRow trimmed;
    trimmed.width = 120;
    trimmed.height = 40;
    trimmed.count = 1;
    trimmed.productId = 1;
    trimmed.type = 1;
    trimmed.label = remnantLabel;
    trimmed.trimTop = 1;
    db.addItemToStore(trimmed);

    // Three copies of the page with one remnant each give back 3 pieces, which is the count
    // expected of the new row.
    book({sheetPage(244, 122, 3, {rect(120, 40)})}, context(), true);
    const StoreRow added = db.getLastStoreId().data->first();
    EXPECT_GT(added.id, labelled.id);
    EXPECT_EQ((std::tuple(added.width, added.height, added.count, added.label)),
              std::tuple(120.0, 40.0, 3, remnantLabel));
    // Three rows were there before, so the new one goes to the end as number 4. Its trims are
    // stored as 0 and not left unset.
    EXPECT_EQ(added.priority, 4);
    EXPECT_EQ((std::tuple(added.trimTop, added.trimBottom, added.trimLeft, added.trimRight)),
              std::tuple(0.0, 0.0, 0.0, 0.0));

    // Two remnants of one page: both join the row that the first booking made.
    book({sheetPage(244, 122, 2, {rect(120, 40), rect(120, 40.0000001)})}, context(), true);
    // The full sheets go 10 - 3 - 2 = 5 and the two unsuitable rows keep their 1. Two pages with
    // two remnants each add 4 to the 3 from before, which makes 7; the height of 40.0000001 counts
    // as 40.
    EXPECT_THAT(file.rows("SELECT count FROM Store ORDER BY id"), ElementsAre("5", "1", "1", "7"));
    EXPECT_THAT(file.rows("SELECT returnedRemnants FROM Inventory_operations"), ElementsAre("1", "1"));
}

// The page and remnant heights of 35 and 9 agree with no stock row, yet the bars are found by
// product and width. Two bars leave 5 - 2 = 3, and their two remnants of 150 raise the offcut row
// from 1 to 3. Both rows then show a height of 0.
TEST_F(StockBookingTest, BarsAreMatchedWithoutTheirHeight)
{
    db.addOrder({0, "قاب", "", "None", int(ProjectKind::Bars)});
    orderId = db.getLastOrderId();
    // Old bar rows may still carry a height.
    const StoreRow bar = addStock(600, 5, 5, 2, 11);
    const StoreRow offcut = addStock(150, 3, 1, 2, 11, I18n::t("duzova.inventory.remnantLabel"));
    QJsonObject snapshot = context();
    QJsonObject page{{"Width", 600},
                     {"Height", 35},
                     {"Count", 2},
                     {"IdProduct", 11},
                     {"WeastRects", QJsonArray{QJsonObject{{"Width", 150}, {"Height", 9}}}}};
    book({page}, snapshot, true);
    EXPECT_THAT(counts(), ElementsAre(QString("%1|3|0").arg(bar.id), QString("%1|3|0").arg(offcut.id)));

    // A sheet project reads a bar page by its flags.
    db.addOrder({0, "ورق", "", "None", int(ProjectKind::Sheets)});
    // The snapshot names the project it was taken for, and a booking for another one is refused,
    // so the id changes before context() is called.
    orderId = db.getLastOrderId();
    // The project is now one of sheets, so this flag alone makes the page a bar page. Without
    // returned remnants the offcuts stay at 3, while the bars go from 3 to 1.
    page["Report"] = QJsonObject{{"IsOneDimensional", "True"}};
    book({page}, context());
    EXPECT_THAT(counts(), ElementsAre(QString("%1|1|0").arg(bar.id), QString("%1|3|0").arg(offcut.id)));
}

// A null page carries no flag, so the kind of the project decides. On an object the flag may stand
// on the page or in its report, with either capitalisation of its name, as a boolean or as text in
// any case. A report that is not an object counts for nothing, even if it is the text "true".
TEST(BranchInventoryPage, ReadsTheFlagsOfThePageAndItsReport)
{
    const struct
    {
        QJsonValue page;
        bool branchProject;
        bool expected;
    } cases[] = {
        {QJsonValue(), true, true},
        {QJsonValue(), false, false},
        {QJsonObject{}, false, false},
        {QJsonObject{{"IsOneDimensional", true}}, false, true},
        {QJsonObject{{"isOneDimensional", "TRUE"}}, false, true},
        {QJsonObject{{"IsOneDimensional", "false"}}, false, false},
        {QJsonObject{{"Report", QJsonObject{{"isOneDimensional", true}}}}, false, true},
        {QJsonObject{{"report", QJsonObject{{"IsOneDimensional", "true"}}}}, false, true},
        {QJsonObject{{"Report", "true"}}, false, false},
    };
    for (const auto &test : cases)
        EXPECT_EQ(DbTransaction::isBranchInventoryPage(test.page, test.branchProject), test.expected)
            << QJsonDocument(QJsonArray{test.page}).toJson().toStdString();
}

// The report is "Report", else "report": a null "Report" hides nothing.
TEST(BranchInventoryPage, StoredRecordANullReportGivesWayToTheOther)
{
    // Used as the lower-case report. The second case shows that an object under "Report" wins even
    // when its own flag is false and this one says true.
    const QJsonObject bar{{"IsOneDimensional", "true"}};
    const struct
    {
        QJsonObject page;
        bool expected;
    } cases[] = {
        {{{"Report", QJsonValue::Null}, {"report", bar}}, true},
        {{{"report", bar}, {"Report", QJsonObject{{"IsOneDimensional", false}}}}, false},
        {{{"Report", QJsonValue::Null}}, false},
    };
    for (const auto &test : cases)
        EXPECT_EQ(DbTransaction::isBranchInventoryPage(test.page, false), test.expected)
            << QJsonDocument(test.page).toJson().toStdString();
}

// Pieces start rotatable by one reading of their material's flag, wherever they are added.
TEST(ProductRotation, StoredRecordHasOneReading)
{
    // The text counts as true if it is the word in any case or a number equal to 1, so " 1" and
    // "1.0" pass. Other numbers and words, such as "2" and "yes", do not.
    for (const auto &[flag, rotates] : std::initializer_list<std::pair<const char *, bool>>{{"true", true},
                                                                                            {"TRUE", true},
                                                                                            {"True", true},
                                                                                            {"1", true},
                                                                                            {" 1", true},
                                                                                            {"1.0", true},
                                                                                            {"false", false},
                                                                                            {"0", false},
                                                                                            {"", false},
                                                                                            {"yes", false},
                                                                                            {"2", false}})
        EXPECT_EQ(ProductRow::rotates(QString::fromLatin1(flag)), rotates) << flag;
}

TEST_F(StockBookingTest, AReadOnlyFileRefusesTheBookingAndKeepsTheStock)
{
    addStock(244, 122, 4);
    const QJsonObject snapshot = context();
    file.close();
    QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Some users, such as root, may write in spite of the permissions. The test would then prove
    // nothing, so it tries the file first and skips itself if that works.
    if (QFile writable(file.path()); writable.open(QIODevice::ReadWrite))
        GTEST_SKIP() << "the file system lets this user write anyway";

    // The fixture's own reference dates from before the file was closed, so the test goes on with
    // the connection returned here. Opening a read-only file must still work; only the booking is
    // refused.
    DbTransaction &readOnly = file.open();
    const QStringList before = file.dump();
    EXPECT_THROW(readOnly.registerInventoryOperation(orderId, {sheetPage(244, 122, 2)}, snapshot, false), Failure);
    EXPECT_FALSE(readOnly.inTransaction());
    EXPECT_EQ(file.dump(), before);
    EXPECT_EQ(readOnly.loadStore(0).data->first().count, 4);
}

TEST_F(StockBookingTest, AFullDiskRefusesTheBookingWholeAndTheSameBookingGoesThroughLater)
{
    addStock(244, 122, 4);
    const QJsonObject snapshot = context();
    // Many remnants of different sizes to return: more rows than the last pages can hold.
    QJsonArray remnants;
    // The widths run from 60 to 159 and the heights from 20 to 23, which gives 400 different
    // sizes; i = 250, for example, gives 110 by 22. No remnant can join another, so each one needs
    // a row of its own.
    for (int i = 0; i < 400; ++i)
        remnants << rect(60 + i % 100, 20 + i / 100);
    const QJsonArray pages{sheetPage(244, 122, 2, remnants)};

    Database::fillDisk(db.connection());
    // Taken after the disk was filled, so that nothing done for that purpose counts as a change
    // made by the booking.
    const QStringList before = file.dump();
    EXPECT_THROW(book(pages, snapshot, true), Failure);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(file.dump(), before);

    Database::freeDisk(db.connection());
    // The same snapshot carries the same operation id. That it goes through shows that the failed
    // attempt left no record, since otherwise it would be refused as already registered.
    book(pages, snapshot, true);
    EXPECT_EQ(db.loadStore(0).data->first().count, 2);
    EXPECT_EQ(file.value("PRAGMA integrity_check").toString(), "ok");
}
