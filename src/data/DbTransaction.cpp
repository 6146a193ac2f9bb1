/*
 * Runs the program's reads and writes through prepared statements on one SQLite connection, which
 * the constructor opens, checks and upgrades in that order. Each operation hands its SQL and bound
 * values to run(), mostly by way of write(), select(), listing() or single(), which also finish
 * the statement so that it can be used again. transaction() groups such calls and counts its
 * nesting in m_depth, which snapshotTo() consults before it closes the file for copying. closeDb()
 * drops the cached statements together with the connection, so after it run() throws until open()
 * has succeeded again.
 */
#include "data/DbTransaction.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/InventoryLabel.h"
#include "data/Schema.h"
#include "data/Sql.h"
#include "platform/Platform.h"
#include "state/PubValue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QUrl>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The shared instance. It closes while the application still stands, so that the driver is there to close it.
std::unique_ptr<DbTransaction> &shared()
{
    // Being static to the function, the exit routine is registered once, at the first call,
    // however often shared() runs.
    static std::unique_ptr<DbTransaction> instance;
    static const bool closesAtExit = (qAddPostRoutine([] { instance.reset(); }), true);
    Q_UNUSED(closesAtExit);
    return instance;
}
// Gives each object a connection name of its own. Qt replaces a connection when a name is added
// twice, so a second instance on another file must not reuse the name of one that is still open.
int s_connections = 0;

const QString Busy = u"backup.databaseBusy"_s;

// An absent value becomes an invalid QVariant, which the driver binds as NULL; a present 0 stays
// 0.
template <typename T>
QVariant nullable(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// QSQLITE stores a null QString as NULL.
QString text(const QString &value)
{
    // An omitted label argument is such a null QString and is stored as '' because of this.
    return value.isNull() ? u""_s : value;
}

QVariant number(const QString &value)
{
    const double parsed = Numbers::fromText(value);
    return std::isfinite(parsed) ? QVariant(parsed) : QVariant();
}

// Milliseconds since 1970 in UTC, so stored times compare the same in whatever time zone they are
// read.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// The path is made absolute so that the reopening in snapshotTo() finds the same file even if the
// working directory has changed since.
DbTransaction::DbTransaction(const QString &databaseFile)
    : m_file(QFileInfo(databaseFile).absoluteFilePath())
    , m_name(u"tavrin-%1"_s.arg(++s_connections))
{
    // Stands outside the try block because open() removes its own connection when it fails.
    open();
    try {
        Schema::check(m_db, m_file);
        upgrade();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the named
        // connection has to be taken down here.
        closeDb();
        throw;
    }
}

DbTransaction::~DbTransaction()
{
    // Also runs after an explicit closeDb(); the validity test in there then skips the connection.
    closeDb();
}

// The reference holds until setInstance() replaces the object or the application exits, so fetch
// it anew rather than keep it across a restore.
DbTransaction &DbTransaction::getInstance()
{
    std::unique_ptr<DbTransaction> &instance = shared();
    if (!instance)
        instance = std::make_unique<DbTransaction>(liveFile());
    // When the constructor throws, the assignment above never happens and the pointer stays null,
    // which is what lets a later call try again.
    return *instance;
}

void DbTransaction::setInstance(std::unique_ptr<DbTransaction> instance)
{
    // The new instance is already open when the old one is destroyed and closes its connection.
    // For a moment both exist, which works because their connection names differ.
    shared() = std::move(instance);
}

bool DbTransaction::hasInstance()
{
    // Looks without opening anything. It is also true for an instance that closeDb() has closed;
    // isOpen() tells the two apart.
    return shared() != nullptr;
}

QString DbTransaction::liveFile()
{
    return QDir(Platform::instance().storageFolder()).filePath(u"Tavrin/db/"_s + PubValue::dbName);
}

void DbTransaction::open()
{
    // QSQLITE would make an empty database of a missing file; the "rw" mode makes opening fail instead.
    if (!QFileInfo(m_file).isFile())
        throw Failure(u"The database %1 does not exist"_s.arg(m_file));
    m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
    // The path goes in as an encoded URL, so that a space, "#" or "?" in a folder name stays part
    // of the path: "my data.db" becomes "my%20data.db", followed by "?mode=rw".
    QUrl url = QUrl::fromLocalFile(m_file);
    url.setQuery(u"mode=rw"_s);
    m_db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    // Without this option SQLite would take the whole URL for a plain file name. It has to be set
    // before open().
    m_db.setConnectOptions(u"QSQLITE_OPEN_URI"_s);
    if (!m_db.open()) {
        // Copied before closeDb(), which gives up the connection that holds the error.
        const QSqlError error = m_db.lastError();
        closeDb();
        throw Failure(u"The database %1 cannot be opened: %2"_s.arg(m_file, error.text()), u"SqlError"_s,
                      error.nativeErrorCode().toInt());
    }
}

// The flag is read after the schema step, so it describes the tables as they will be used. SQLite
// has a sqlite_sequence table only once a table with AUTOINCREMENT was created, and addOrder() may
// name it only then. A reopening by snapshotTo() skips this and keeps the flag, as the file is the
// same.
void DbTransaction::upgrade()
{
    Schema::upgrade(m_db);
    m_keepsIdCount
        = single(u"SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence')"_s, {}, "").toBool();
}

bool DbTransaction::isOpen() const
{
    // After closeDb() m_db is a default-constructed handle, for which isValid() is false.
    return m_db.isValid() && m_db.isOpen();
}

void DbTransaction::closeDb()
{
    // The order matters: Qt expects no query and no handle to be left on a connection when it is
    // removed by name. So the statements go first, then m_db is reset, then the name is removed. A
    // handle obtained from connection() has to be gone by then too.
    m_statements.clear();
    m_depth = 0;
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

// Depth decides the statements. The outermost call finds 0, runs BEGIN and raises it to 1; a call
// inside it opens savepoint "level1" and raises it to 2. On the way out, 1 therefore means COMMIT
// and anything higher means RELEASE of the own savepoint. An inner failure that the outer work
// catches leaves the rest of the transaction in place.
void DbTransaction::transaction(const std::function<void()> &work)
{
    if (!isOpen())
        throw Failure(u"The database is closed"_s);
    // The outermost level is a transaction, inner ones are savepoints, so that an inner failure undoes only its part.
    const QString savepoint = u"level%1"_s.arg(m_depth);
    // IMMEDIATE takes the write lock at once, so a file locked by another connection fails here,
    // before any of the work has run. The depth is raised only after this succeeds, so a failed
    // start leaves it as it was.
    write(m_depth == 0 ? u"BEGIN IMMEDIATE"_s : u"SAVEPOINT "_s + savepoint);
    ++m_depth;
    try {
        work();
        // Inside the try block on purpose: a COMMIT that fails goes the same way as failed work
        // and is rolled back.
        write(m_depth == 1 ? u"COMMIT"_s : u"RELEASE "_s + savepoint);
        --m_depth;
    } catch (...) {
        // Lowered before the undo, so that 0 now marks the outermost level, where 1 did for the
        // COMMIT.
        --m_depth;
        // The engine may have undone the transaction on its own already; the first error is the one to report.
        try {
            if (m_depth == 0) {
                write(u"ROLLBACK"_s);
            } else {
                // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after
                // it takes it off the stack.
                write(u"ROLLBACK TO "_s + savepoint);
                write(u"RELEASE "_s + savepoint);
            }
        } catch (const Failure &) {
        }
        // The inner handler has ended by now, so this passes on the exception from the work or the
        // commit, not one from the rollback.
        throw;
    }
}

// Copies the file itself, so the connection is closed first to leave no statement or lock of its
// own on it. The statement cache goes with it and fills again as statements are next used.
void DbTransaction::snapshotTo(const QString &target)
{
    if (!isOpen() || inTransaction())
        throw Failure(Busy);
    closeDb();
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Never replaces a file that is there.
    const bool copied = QFile::copy(m_file, target);
    // Reopens before the copy's outcome is reported, so that a failed copy still leaves a working
    // instance.
    open();
    if (!copied)
        throw Failure(u"The database could not be copied to %1"_s.arg(target));
}

// Prepares a statement at its first use and finds it by its exact text afterwards, so values
// belong in the bindings and not in the text. The reference points into m_statements, where a
// later insertion may move the entries: read and finish the result before running another
// statement.
QSqlQuery &DbTransaction::run(const QString &sql, Bindings bindings)
{
    if (!isOpen())
        throw Failure(u"The database is closed"_s);
    auto statement = m_statements.find(sql);
    if (statement == m_statements.end()) {
        QSqlQuery query(m_db);
        // Set before execution, so the driver steps through the rows without caching them; callers
        // can only move on with next().
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            Sql::fail(query.lastError());
        statement = m_statements.insert(sql, query);
    }
    // A cached statement keeps the values of its last run, so pass every placeholder each time.
    // One left out would silently reuse the old value.
    for (const auto &[name, value] : bindings)
        statement->bindValue(QString::fromLatin1(name), value);
    Sql::exec(*statement);
    return *statement;
}

void DbTransaction::write(const QString &sql, Bindings bindings)
{
    // finish() resets the statement but keeps it prepared. Left active, it could hold a lock on
    // the file or stand in the way of a later COMMIT.
    run(sql, bindings).finish();
}

// Collects every row before it returns, so callers may run other statements while they go through
// the list. The read function must not do so, as the query is still active while it runs.
template <typename Row, typename Read>
QList<Row> DbTransaction::select(const QString &sql, Bindings bindings, Read read)
{
    QSqlQuery &query = run(sql, bindings);
    QList<Row> rows;
    while (query.next())
        rows.append(read(query));
    query.finish();
    return rows;
}

// No rows gives a default result instead of an empty list. A caller that finds data set can
// therefore take first() directly, as isBranchInventoryProject() does.
template <typename Row>
QueryResult<Row> DbTransaction::listing(const QString &sql, Bindings bindings)
{
    QList<Row> rows = select<Row>(sql, bindings);
    if (rows.isEmpty())
        return {};
    return {std::move(rows)};
}

// Returns the first column of the first row, and throws the given message when there is no row.
// Callers that pass an empty message use COUNT, MAX, EXISTS or a bare COALESCE, which yield a row
// even from empty tables. A NULL in the column is no failure: it comes back as a null value, which
// toString() turns into an empty text.
QVariant DbTransaction::single(const QString &sql, Bindings bindings, const char *missing)
{
    QSqlQuery &query = run(sql, bindings);
    if (!query.next()) {
        query.finish();
        throw Failure(QString::fromLatin1(missing));
    }
    // Taken out before finish(), after which the query has no current row to read.
    QVariant value = query.value(0);
    query.finish();
    return value;
}

bool DbTransaction::isBranchInventoryPage(const QJsonValue &page, bool branchProject)
{
    if (branchProject)
        return true;
    // True when either spelling holds true as a flag or as a text in any case, such as "True". The
    // number 1 does not count, as its text is "1". A false under one spelling does not outweigh a
    // true under the other.
    const auto says = [](const QJsonObject &object) {
        for (const QString &name : {u"IsOneDimensional"_s, u"isOneDimensional"_s}) {
            if (Numbers::jsonToText(object.value(name)).toLower() == u"true")
                return true;
        }
        return false;
    };
    if (!page.isObject())
        return false;
    const QJsonObject object = page.toObject();
    // A null "Report" is no report: the other spelling is read then.
    const QJsonValue upper = object.value(u"Report"_s);
    const QJsonValue report = upper.isNull() || upper.isUndefined() ? object.value(u"report"_s) : upper;
    // The page or its report may say so; one is enough. For {"Report": null, "report":
    // {"isOneDimensional": "True"}} the page itself says nothing and the lower-case report
    // decides.
    return says(object) || (report.isObject() && says(report.toObject()));
}

// Settings

void DbTransaction::saveFanniSettings(const SettingsRow &s)
{
    // Any nonzero value becomes 10, so a row that was loaded and is saved again keeps its flags: 1
    // and 10 both give 10.
    const auto flag = [](int on) { return on ? 10 : 0; };
    // A Bindings only refers to its elements; they live as long as this variable, which lets both
    // statements share them. Do not return or store one.
    const Bindings bindings{
        {":fixed_top", nullable(s.fixed_top)},
        {":fixed_bottom", nullable(s.fixed_bottom)},
        {":fixed_left", nullable(s.fixed_left)},
        {":fixed_right", nullable(s.fixed_right)},
        {":auto_top", flag(s.auto_top)},
        {":auto_bottom", flag(s.auto_bottom)},
        {":auto_left", flag(s.auto_left)},
        {":auto_right", flag(s.auto_right)},
        {":min_cut_margin", s.min_cut_margin},
        {":thickBlade", s.thickBlade},
        {":unit", text(s.unit)},
        {":sheetPriority", text(s.sheetPriority)},
        {":piecePriority", text(s.piecePriority)},
        {":lessThan", s.lessThan},
    };
    if (single(u"SELECT COUNT(*) FROM Settings"_s, {}, "").toInt() == 0) {
        write(uR"(INSERT INTO Settings (fixed_top, fixed_bottom, fixed_left, fixed_right, auto_top, auto_bottom,
                auto_left, auto_right, min_cut_margin, thickBlade, unit, sheetPriority, piecePriority, lessThan)
            VALUES (:fixed_top, :fixed_bottom, :fixed_left, :fixed_right, :auto_top, :auto_bottom, :auto_left,
                :auto_right, :min_cut_margin, :thickBlade, :unit, :sheetPriority, :piecePriority, :lessThan))"_s,
              bindings);
    } else {
        write(uR"(UPDATE Settings SET fixed_top = :fixed_top, fixed_bottom = :fixed_bottom, fixed_left = :fixed_left,
                fixed_right = :fixed_right, auto_top = :auto_top, auto_bottom = :auto_bottom, auto_left = :auto_left,
                auto_right = :auto_right, min_cut_margin = :min_cut_margin, thickBlade = :thickBlade, unit = :unit,
                sheetPriority = :sheetPriority, piecePriority = :piecePriority, lessThan = :lessThan)"_s,
              bindings);
    }
}

QList<SettingsRow> DbTransaction::loadFanniSettings()
{
    return select<SettingsRow>(u"SELECT %1 FROM Settings"_s.arg(QLatin1StringView(SettingsRow::columns)));
}

// Products

QueryResult<ProductRow> DbTransaction::loadProducts(qint64 id)
{
    const QString columns = QLatin1StringView(ProductRow::columns);
    if (id == 0)
        return listing<ProductRow>(u"SELECT %1 FROM Products ORDER BY id"_s.arg(columns));
    return listing<ProductRow>(u"SELECT %1 FROM Products WHERE id = :id"_s.arg(columns), {{":id", id}});
}

QString DbTransaction::getProductName(qint64 productId)
{
    // Unlike loadProducts(), an unknown id throws here.
    return single(u"SELECT name FROM Products WHERE id = :id"_s, {{":id", productId}}, "No such product").toString();
}

QString DbTransaction::getTypeRotateId(qint64 productId)
{
    // Gives the column's text as it is stored, not a bool.
    return single(u"SELECT isRotate FROM Products WHERE id = :id"_s, {{":id", productId}}, "No such product")
        .toString();
}

void DbTransaction::updateRotateProduct(qint64 productId, bool isRotate)
{
    // An id that no row has changes nothing and raises no error; the same goes for the other
    // updates and deletions by id.
    write(u"UPDATE Products SET isRotate = :isRotate WHERE id = :id"_s,
          {{":isRotate", isRotate ? u"true"_s : u"false"_s}, {":id", productId}});
}

void DbTransaction::updateProduct(const ProductRow &row)
{
    // rotates() reduces whatever the row holds in isRotate to a yes or no, so that one of two
    // spellings is written.
    write(uR"(UPDATE Products SET name = :name, price = :price, width = :width, height = :height,
            isRotate = :isRotate WHERE id = :id)"_s,
          {
              {":name", text(row.name)},
              {":price", text(row.price)},
              {":width", row.width},
              {":height", row.height},
              {":isRotate", ProductRow::rotates(row.isRotate) ? u"true"_s : u"false"_s},
              {":id", row.id},
          });
}

// Stock

QueryResult<StoreRow> DbTransaction::loadStore(qint64 productId, int storeType)
{
    // A zero makes its half of the condition true for every row: (5, 0) gives all stock of product
    // 5, rows without a type included, while (5, 1) leaves those out, since NULL = 1 is not true
    // in SQL.
    return listing<StoreRow>(u"SELECT %1 FROM Store WHERE (:productId = 0 OR productId = :productId) "
                             "AND (:type = 0 OR type = :type) ORDER BY id"_s.arg(QLatin1StringView(StoreRow::columns)),
                             {{":productId", productId}, {":type", storeType}});
}

// Takes the type passed, else the product's type, else 1, and gives one more than the highest
// priority among stock rows of that type. Stored rows without a type count as type 1 here. Gaps
// are not filled: priorities 1, 2 and 5 give 6, and a type with no rows gives 1.
int DbTransaction::nextPriority(const std::optional<int> &type, qint64 productId)
{
    const QVariant known = type ? QVariant(*type) : QVariant();
    return single(uR"(SELECT COALESCE(MAX(priority), 0) + 1 FROM Store WHERE COALESCE(type, 1) =
            COALESCE(:type, (SELECT type FROM Products WHERE id = :productId), 1))"_s,
                  {{":type", known}, {":productId", productId}}, "")
        .toInt();
}

void DbTransaction::addItemToStore(StoreRow &row)
{
    // Tests for absence, not for zero: a priority of 0 counts as given and is stored.
    if (!row.priority)
        row.priority = nextPriority(row.type, row.productId);
    write(uR"(INSERT INTO Store (count, width, height, productId, priority, trimTop, trimBottom, trimLeft, trimRight,
                type, label)
            VALUES (:count, :width, :height, :productId, :priority, :trimTop, :trimBottom, :trimLeft, :trimRight,
                :type, :label))"_s,
          {
              {":count", row.count},
              {":width", row.width},
              {":height", row.height},
              {":productId", row.productId},
              {":priority", *row.priority},
              {":trimTop", nullable(row.trimTop)},
              {":trimBottom", nullable(row.trimBottom)},
              {":trimLeft", nullable(row.trimLeft)},
              {":trimRight", nullable(row.trimRight)},
              {":type", nullable(row.type)},
              {":label", InventoryLabel::value(row)},
          });
}

void DbTransaction::updateStore(const StoreRow &row)
{
    // Only the priority survives being absent. An absent trim or type overwrites the stored value
    // with NULL, so pass a complete row.
    write(uR"(UPDATE Store SET width = :width, height = :height, count = :count, productId = :productId,
                priority = COALESCE(:priority, priority), trimTop = :trimTop, trimBottom = :trimBottom,
                trimLeft = :trimLeft, trimRight = :trimRight, type = :type, label = :label
            WHERE id = :id)"_s,
          {
              {":width", row.width},
              {":height", row.height},
              {":count", row.count},
              {":productId", row.productId},
              {":priority", nullable(row.priority)},
              {":trimTop", nullable(row.trimTop)},
              {":trimBottom", nullable(row.trimBottom)},
              {":trimLeft", nullable(row.trimLeft)},
              {":trimRight", nullable(row.trimRight)},
              {":type", nullable(row.type)},
              {":label", InventoryLabel::value(row)},
              {":id", row.id},
          });
}

// addItemToStore() does not report the new row's id; this reads back the row with the highest one.
QueryResult<StoreRow> DbTransaction::getLastStoreId()
{
    return listing<StoreRow>(
        u"SELECT %1 FROM Store ORDER BY id DESC LIMIT 1"_s.arg(QLatin1StringView(StoreRow::columns)));
}

// The product comes first and the stock row second. Both are plain integers, so swapped arguments
// would compile.
void DbTransaction::updateIdProductInStore(qint64 productId, qint64 id)
{
    write(u"UPDATE Store SET productId = :productId WHERE id = :id"_s, {{":productId", productId}, {":id", id}});
}

void DbTransaction::deleteItemStore(qint64 id)
{
    write(u"DELETE FROM Store WHERE id = :id"_s, {{":id", id}});
}

// Projects

void DbTransaction::addOrder(const OrderRow &row)
{
    // Older files hand out the id of a deleted last project again, which would inherit its bookings and any piece
    // rows that its deletion left behind; so the new id is above every id that such rows still carry, and above
    // every id that the file has ever handed out where it keeps count.
    const QString handedOut
        = m_keepsIdCount ? u"COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'Orders'), 0)"_s : u"0"_s;
    // With 7 as the highest project id, 8 as the count kept by the file and a booking that carries
    // 9, the new id is 10; an empty file starts at 1. Each part needs its COALESCE, because
    // SQLite's MAX of several values is NULL as soon as one of them is. sqlite_sequence is named
    // only where it exists, since preparing the statement would fail otherwise.
    write(uR"(INSERT INTO Orders (id, name, date, showLabel, typeOptimal)
            VALUES (1 + MAX(COALESCE((SELECT MAX(id) FROM Orders), 0), %1,
                    COALESCE((SELECT MAX(orderId) FROM Order_details), 0),
                    COALESCE((SELECT MAX(orderId) FROM Order_results), 0),
                    COALESCE((SELECT MAX(orderId) FROM Inventory_operations), 0)),
                :name, :date, :showLabel, :typeOptimal))"_s.arg(handedOut),
          {
              {":name", text(row.name)},
              {":date", text(row.date)},
              {":showLabel", text(row.showLabel)},
              {":typeOptimal", row.typeOptimal},
          });
}

// addOrder() picks an id above all present ones, so the highest id is the project added last.
qint64 DbTransaction::getLastOrderId()
{
    return single(u"SELECT id FROM Orders ORDER BY id DESC LIMIT 1"_s, {}, "There is no project").toLongLong();
}

QueryResult<OrderRow> DbTransaction::getOrder(qint64 orderId)
{
    return listing<OrderRow>(u"SELECT %1 FROM Orders WHERE id = :id"_s.arg(QLatin1StringView(OrderRow::columns)),
                             {{":id", orderId}});
}

QueryResult<OrderRow> DbTransaction::getOrders()
{
    return listing<OrderRow>(u"SELECT %1 FROM Orders ORDER BY id"_s.arg(QLatin1StringView(OrderRow::columns)));
}

QueryResult<OrderSummaryRow> DbTransaction::getOrdersWithSummary()
{
    // Pieces are summed per project before the join: two enabled rows of one product with counts 3
    // and 2 give 5 pieces and 1 material. Sheets and disabled rows are left out. The left joins
    // keep projects without pieces, with zeros, and those without a result, with NULL in its four
    // columns.
    return listing<OrderSummaryRow>(uR"(SELECT o.id, o.name, o.date, o.showLabel, o.typeOptimal,
            COALESCE(pieces.pieceCount, 0), COALESCE(pieces.materialCount, 0),
            r.status, r.efficiency, r.durationSeconds, r.optimizedAt
        FROM Orders AS o
        LEFT JOIN (SELECT orderId, SUM(count) AS pieceCount, COUNT(DISTINCT productId) AS materialCount
            FROM Order_details WHERE isSheet = 0 AND isEnable = 1 GROUP BY orderId) AS pieces ON pieces.orderId = o.id
        LEFT JOIN Order_results AS r ON r.orderId = o.id
        ORDER BY o.id)"_s);
}

void DbTransaction::updateOrders(const OrderRow &row)
{
    // The date and typeOptimal of the row passed are ignored.
    write(u"UPDATE Orders SET name = :name, showLabel = :showLabel WHERE id = :id"_s,
          {{":name", text(row.name)}, {":showLabel", text(row.showLabel)}, {":id", row.id}});
}

void DbTransaction::deleteOrder(qint64 id)
{
    // Inside a caller's transaction this becomes a savepoint. The bookings that stay behind keep
    // the project's id in use, which is why addOrder() looks at them too.
    transaction([&] {
        write(u"DELETE FROM Order_results WHERE orderId = :id"_s, {{":id", id}});
        deleteOrderDetailsWithOrderId(id);
        write(u"DELETE FROM Orders WHERE id = :id"_s, {{":id", id}});
    });
}

bool DbTransaction::isBranchInventoryProject(qint64 orderId)
{
    const auto order = getOrder(orderId);
    // A project that does not exist is no bar project: the result is false, not a failure.
    return order.data && order.data->first().typeOptimal == int(ProjectKind::Bars);
}

// Pieces

void DbTransaction::addOrderDetails(const OrderDetailRow &row)
{
    // The id in the row passed is not used; getLastOrderDetail() reads back the row as stored.
    write(uR"(INSERT INTO Order_details (count, width, height, label, isEnable, isSheet, orderId, productId,
                typeRotate, edgeTop, edgeBottom, edgeLeft, edgeRight, edgeSize)
            VALUES (:count, :width, :height, :label, :isEnable, :isSheet, :orderId, :productId, :typeRotate,
                :edgeTop, :edgeBottom, :edgeLeft, :edgeRight, :edgeSize))"_s,
          {
              {":count", row.count},
              {":width", row.width},
              {":height", row.height},
              {":label", text(row.label)},
              {":isEnable", row.isEnable},
              {":isSheet", row.isSheet},
              {":orderId", row.orderId},
              {":productId", row.productId},
              {":typeRotate", row.typeRotate},
              {":edgeTop", row.edgeTop},
              {":edgeBottom", row.edgeBottom},
              {":edgeLeft", row.edgeLeft},
              {":edgeRight", row.edgeRight},
              {":edgeSize", row.edgeSize},
          });
}

QueryResult<OrderDetailRow> DbTransaction::getOrderDetails(qint64 orderId)
{
    // Sheets and disabled rows are included, unlike in the counts of getOrdersWithSummary().
    return listing<OrderDetailRow>(u"SELECT %1 FROM Order_details WHERE orderId = :orderId ORDER BY id"_s.arg(
                                       QLatin1StringView(OrderDetailRow::columns)),
                                   {{":orderId", orderId}});
}

QueryResult<OrderDetailRow> DbTransaction::getLastOrderDetail(qint64 orderId)
{
    return listing<OrderDetailRow>(
        u"SELECT %1 FROM Order_details WHERE orderId = :orderId ORDER BY id DESC LIMIT 1"_s.arg(
            QLatin1StringView(OrderDetailRow::columns)),
        {{":orderId", orderId}});
}

qint64 DbTransaction::getLastProductId(qint64 orderId)
{
    // Sheets are skipped, so this can differ from the product of getLastOrderDetail(). The outer
    // COALESCE gives 1 for a project without pieces and also for a last piece whose product is
    // NULL.
    return single(uR"(SELECT COALESCE((SELECT productId FROM Order_details WHERE orderId = :orderId AND isSheet = 0
            ORDER BY id DESC LIMIT 1), 1))"_s,
                  {{":orderId", orderId}}, "")
        .toLongLong();
}

// Overwrites each field it takes: leaving out the label clears the stored one, and a width that is
// not a number becomes NULL instead of keeping the old size. The edges are not touched;
// updateOrderDetailEdgeBand() sets those.
void DbTransaction::updateOrderDetails(qint64 id, const QString &width, const QString &height, const QString &count,
                                       int enabled, qint64 productId, int typeRotate, const QString &label)
{
    write(uR"(UPDATE Order_details SET width = :width, height = :height, count = :count, isEnable = :isEnable,
                productId = :productId, typeRotate = :typeRotate, label = :label WHERE id = :id)"_s,
          {
              {":width", number(width)},
              {":height", number(height)},
              {":count", text(count)},
              {":isEnable", enabled},
              {":productId", productId},
              {":typeRotate", typeRotate},
              {":label", text(label)},
              {":id", id},
          });
}

void DbTransaction::updateOrderDetailTypeRotate(qint64 id, int typeRotate)
{
    write(u"UPDATE Order_details SET typeRotate = :typeRotate WHERE id = :id"_s,
          {{":typeRotate", typeRotate}, {":id", id}});
}

// Replaces the four edges and the size together, so to change one edge pass the current values of
// the others.
void DbTransaction::updateOrderDetailEdgeBand(qint64 id, bool edgeTop, bool edgeBottom, bool edgeLeft, bool edgeRight,
                                              int edgeSize)
{
    write(uR"(UPDATE Order_details SET edgeTop = :edgeTop, edgeBottom = :edgeBottom, edgeLeft = :edgeLeft,
                edgeRight = :edgeRight, edgeSize = :edgeSize WHERE id = :id)"_s,
          {
              {":edgeTop", int(edgeTop)},
              {":edgeBottom", int(edgeBottom)},
              {":edgeLeft", int(edgeLeft)},
              {":edgeRight", int(edgeRight)},
              {":edgeSize", edgeSize},
              {":id", id},
          });
}

// As in updateIdProductInStore(), the product comes first and the row to change second.
void DbTransaction::updateIdProduct(qint64 productId, qint64 id)
{
    write(u"UPDATE Order_details SET productId = :productId WHERE id = :id"_s,
          {{":productId", productId}, {":id", id}});
}

void DbTransaction::deleteOrderDetails(qint64 id)
{
    write(u"DELETE FROM Order_details WHERE id = :id"_s, {{":id", id}});
}

// Removes sheets as well as pieces, enabled or not. It opens no transaction itself and takes part
// in the one that deleteOrder() starts.
void DbTransaction::deleteOrderDetailsWithOrderId(qint64 orderId)
{
    write(u"DELETE FROM Order_details WHERE orderId = :orderId"_s, {{":orderId", orderId}});
}

// Results and bookings

void DbTransaction::saveOrderResult(qint64 orderId, const QString &resultJson, const QString &payloadJson,
                                    double efficiency, qint64 durationSeconds,
                                    const std::optional<QJsonObject> &inventoryContext)
{
    // No context is stored as NULL, while an empty object is stored as "{}", so the two remain
    // distinct.
    const QVariant context = inventoryContext
        ? QVariant(QString::fromUtf8(QJsonDocument(*inventoryContext).toJson(QJsonDocument::Compact)))
        : QVariant();
    // REPLACE deletes a row that conflicts on a unique key and inserts a new one. Nothing is
    // merged: a replaced result loses its context when none is passed.
    write(uR"(INSERT OR REPLACE INTO Order_results (orderId, status, resultJson, payloadJson, efficiency,
                durationSeconds, optimizedAt, inventoryContext)
            VALUES (:orderId, 'optimized', :resultJson, :payloadJson, :efficiency, :durationSeconds, :optimizedAt,
                :inventoryContext))"_s,
          {
              {":orderId", orderId},
              {":resultJson", text(resultJson)},
              {":payloadJson", text(payloadJson)},
              {":efficiency", efficiency},
              {":durationSeconds", durationSeconds},
              {":optimizedAt", now()},
              {":inventoryContext", context},
          });
}

QueryResult<OrderResultRow> DbTransaction::getOrderResult(qint64 orderId)
{
    return listing<OrderResultRow>(
        u"SELECT %1 FROM Order_results WHERE orderId = :orderId"_s.arg(QLatin1StringView(OrderResultRow::columns)),
        {{":orderId", orderId}});
}

bool DbTransaction::isInventoryOperationRegistered(const QString &operationId)
{
    return single(u"SELECT EXISTS (SELECT 1 FROM Inventory_operations WHERE operationId = :operationId)"_s,
                  {{":operationId", text(operationId)}}, "")
        .toBool();
}

// Reads two columns of one row, so it calls run() directly and has to finish the query itself.
InventoryHistory DbTransaction::getInventoryOperationHistory(qint64 orderId)
{
    QSqlQuery &query = run(u"SELECT COUNT(*), MAX(registeredAt) FROM Inventory_operations WHERE orderId = :orderId"_s,
                           {{":orderId", orderId}});
    // The result needs no check, as an aggregate without GROUP BY yields one row even when nothing
    // matches.
    query.next();
    InventoryHistory history{query.value(0).toInt(), std::nullopt};
    // MAX over no bookings is NULL. Without this test toLongLong() would turn it into 0, a time
    // that looks real.
    if (!query.value(1).isNull())
        history.lastRegisteredAt = query.value(1).toLongLong();
    query.finish();
    return history;
}
