/*
 * Checks that a file holds the expected tables and brings its schema up to date. check() only
 * reads, so it can refuse a file before upgrade() writes to it. The steps of upgrade() depend on
 * their order: Order_results must exist before it gains a column, and Store gets its types before
 * its priorities are numbered by type. The catalogue migration runs last and opens a transaction
 * of its own, so upgrade() must not be called inside one.
 */
#include "data/Schema.h"

#include "core/Failure.h"
#include "data/ProductCatalogMigration.h"
#include "data/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The tables that only the seed file brings.
const QStringList SeedTables{u"settings"_s, u"products"_s, u"store"_s, u"orders"_s, u"order_details"_s};

// The names in existing must be lower-cased, as Sql::columns() returns them. SQLite ignores case
// in column names and would refuse to add priority beside Priority. Names and declarations are
// pasted into the statement because they cannot be bound.
void addColumn(const QSqlDatabase &db, const QString &table, const QStringList &existing, const QString &name,
               const QString &declaration)
{
    if (!existing.contains(name.toLower()))
        Sql::exec(db, u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(table, name, declaration));
}

// The condition becomes part of the SQL text, so it must be a fixed one from this code. EXISTS
// stops at the first row that fits.
bool any(const QSqlDatabase &db, const QString &storeCondition)
{
    QSqlQuery query = Sql::exec(db, u"SELECT EXISTS (SELECT 1 FROM Store WHERE %1)"_s.arg(storeCondition));
    return query.next() && query.value(0).toBool();
}

} // namespace

void Schema::check(const QSqlDatabase &db, const QString &file)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // SQLite reads a file only when a statement needs it, so a file that is no database shows up
    // here and not when it is opened. The error is thrown directly, not through Sql::exec(), to
    // name the file.
    if (!query.exec(u"SELECT lower(name) FROM sqlite_master WHERE type = 'table'"_s))
        throw Failure(u"The database %1 cannot be read: %2"_s.arg(file, query.lastError().text()));
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    for (const QString &table : SeedTables) {
        if (!tables.contains(table))
            throw Failure(u"The database %1 holds no table %2"_s.arg(file, table));
    }
}

void Schema::upgrade(const QSqlDatabase &db)
{
    ensureOrderResultsSchema(db);
    ensureInventorySchema(db);
    ensureStoreSchema(db);
    ensureOrderDetailsSchema(db);
    ProductCatalogMigration::apply(db);
}

// The primary key allows one result per project. The cascade acts only while foreign keys are
// switched on for the connection.
void Schema::ensureOrderResultsSchema(const QSqlDatabase &db)
{
    Sql::exec(db, uR"(CREATE TABLE IF NOT EXISTS Order_results (
        orderId INTEGER NOT NULL PRIMARY KEY,
        status TEXT NOT NULL DEFAULT 'optimized',
        resultJson TEXT,
        payloadJson TEXT,
        efficiency REAL,
        durationSeconds INTEGER DEFAULT 0,
        optimizedAt INTEGER,
        FOREIGN KEY (orderId) REFERENCES Orders (id) ON DELETE CASCADE ON UPDATE CASCADE))"_s);
}

void Schema::ensureInventorySchema(const QSqlDatabase &db)
{
    // The CREATE TABLE of Order_results leaves this column out, so new files get it here just as
    // older ones do.
    if (!Sql::columns(db, u"Order_results"_s).contains(u"inventorycontext"_s))
        Sql::exec(db, u"ALTER TABLE Order_results ADD COLUMN inventoryContext TEXT"_s);
    // No foreign key ties a booking to Orders, so deleting a project does not remove its record
    // through a cascade. The primary key refuses a second booking with the same operationId.
    Sql::exec(db, uR"(CREATE TABLE IF NOT EXISTS Inventory_operations (
        operationId TEXT NOT NULL PRIMARY KEY,
        orderId INTEGER NOT NULL,
        returnedRemnants INTEGER NOT NULL,
        registeredAt INTEGER NOT NULL))"_s);
}

void Schema::ensureStoreSchema(const QSqlDatabase &db)
{
    // Read once, before the columns are added. The list goes stale after that, which does no harm
    // because each name below is added once.
    const QStringList existing = Sql::columns(db, u"Store"_s);
    addStoreColumn(db, existing, u"priority"_s, u"INTEGER"_s);
    addStoreColumn(db, existing, u"trimTop"_s, u"REAL"_s);
    addStoreColumn(db, existing, u"trimBottom"_s, u"REAL"_s);
    addStoreColumn(db, existing, u"trimLeft"_s, u"REAL"_s);
    addStoreColumn(db, existing, u"trimRight"_s, u"REAL"_s);
    addStoreColumn(db, existing, u"type"_s, u"INTEGER"_s);
    // SQLite adds a NOT NULL column only with a default that is not NULL. The columns above may be
    // NULL, which for a trim means the fixed trim of the settings.
    addStoreColumn(db, existing, u"label"_s, u"TEXT NOT NULL DEFAULT ''"_s);

    // Only a file that needs them is written to, so that a current file opens on a read-only medium.
    if (any(db, u"type IS NULL AND productId IN (SELECT id FROM Products)"_s)) {
        // A row whose product no longer exists keeps its NULL type. The test above leaves such
        // rows out, or they would cause a write at every open.
        Sql::exec(db,
                  uR"(UPDATE Store SET type = (SELECT Products.type FROM Products WHERE Products.id = Store.productId)
            WHERE type IS NULL)"_s);
    }
    // Numbers the rows 1, 2, 3 ... by id within each type, counting the rows that already had a priority. One pass
    // in id order, not a count per row: an older file's stock of thousands of rows is numbered at once.
    if (any(db, u"priority IS NULL"_s)) {
        // Rows without a type are numbered among the sheets. With id 4 of type 1, id 6 without a
        // type and id 9 of type 2, the positions are 1, 2 and 1.
        Sql::exec(db, uR"(UPDATE Store SET priority = numbered.position
            FROM (SELECT id, ROW_NUMBER() OVER (PARTITION BY COALESCE(type, 1) ORDER BY id) AS position
                  FROM Store) AS numbered
            WHERE Store.priority IS NULL AND Store.id = numbered.id)"_s);
    }
}

void Schema::ensureOrderDetailsSchema(const QSqlDatabase &db)
{
    // The defaults below, 0 for an edge and 2 for the size, agree with those of OrderDetailRow.
    const QStringList existing = Sql::columns(db, u"Order_details"_s);
    for (const QString &side : {u"edgeTop"_s, u"edgeBottom"_s, u"edgeLeft"_s, u"edgeRight"_s})
        addOrderDetailsColumn(db, existing, side, u"INTEGER NOT NULL DEFAULT 0"_s);
    addOrderDetailsColumn(db, existing, u"edgeSize"_s, u"INTEGER NOT NULL DEFAULT 2"_s);
    // The editor and the home read a project's pieces by project.
    Sql::exec(db, u"CREATE INDEX IF NOT EXISTS Order_details_orderId ON Order_details (orderId)"_s);
}

void Schema::addStoreColumn(const QSqlDatabase &db, const QStringList &existing, const QString &name,
                            const QString &declaration)
{
    addColumn(db, u"Store"_s, existing, name, declaration);
}

void Schema::addOrderDetailsColumn(const QSqlDatabase &db, const QStringList &existing, const QString &name,
                                   const QString &declaration)
{
    addColumn(db, u"Order_details"_s, existing, name, declaration);
}
