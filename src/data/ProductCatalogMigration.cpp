/*
 * Adds a fixed list of products to the catalogue and records the migration's ID in
 * Application_migrations, so that a later run stops early. apply() wraps migrate() in one
 * transaction, which keeps the products and the record together: both are committed or both are
 * rolled back. It must not be called inside an open transaction, since SQLite does not nest them.
 */
#include "data/ProductCatalogMigration.h"

#include "data/Sql.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

struct Product
{
    QString name;
    QString price;
    int type;
    double width;
};

const Product Products[] = {
    {u"اسپیسر هشت میل"_s, u"180000"_s, 2, 600},
    {u"اسپیسر ده میل"_s, u"190000"_s, 2, 600},
    {u"اسپیسر دوازده میل"_s, u"100000"_s, 2, 600},
    {u"اسپیسر چهارده میل"_s, u"100000"_s, 2, 600},
    {u"قرنیز یک"_s, u"100000"_s, 2, 600},
    {u"قرنیز دو"_s, u"100000"_s, 2, 600},
    {u"قوطی یک"_s, u"100000"_s, 2, 600},
    {u"قوطی دو"_s, u"100000"_s, 2, 600},
    {u"شاخه یک"_s, u"100000"_s, 2, 600},
    {u"شاخه دو"_s, u"100000"_s, 2, 600},
    {u"PVC - 1mm"_s, u"0"_s, 3, 1},
    {u"PVC - 2mm"_s, u"0"_s, 3, 2},
};

int migrate(const QSqlDatabase &db)
{
    Sql::exec(db, uR"(CREATE TABLE IF NOT EXISTS Application_migrations (
        id TEXT NOT NULL PRIMARY KEY,
        appliedAt REAL NOT NULL))"_s);

    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(u"SELECT 1 FROM Application_migrations WHERE id = :id"_s);
    query.bindValue(u":id"_s, ProductCatalogMigration::ID);
    Sql::exec(query);
    const bool applied = query.next();
    // Ends the read before the same query object is prepared for the inserts.
    query.finish();
    if (applied)
        return 0;

    int added = 0;
    // A product of the same type and name stays as it is, with its own price and width.
    query.prepare(uR"(INSERT INTO Products (name, price, isRotate, type, width, height)
        SELECT :name, :price, 'false', :type, :width, 0
        WHERE NOT EXISTS (SELECT 1 FROM Products WHERE type = :type AND name = :name))"_s);
    for (const Product &product : Products) {
        query.bindValue(u":name"_s, product.name);
        query.bindValue(u":price"_s, product.price);
        query.bindValue(u":type"_s, product.type);
        query.bindValue(u":width"_s, product.width);
        Sql::exec(query);
        // Adds 1 for an inserted product and 0 for one that was there: with two of the twelve
        // present, the result is 10.
        added += query.numRowsAffected();
    }

    // Recorded even when nothing was added, so products deleted afterwards do not come back at the
    // next run.
    query.prepare(u"INSERT INTO Application_migrations (id, appliedAt) VALUES (:id, :appliedAt)"_s);
    query.bindValue(u":id"_s, ProductCatalogMigration::ID);
    query.bindValue(u":appliedAt"_s, double(QDateTime::currentMSecsSinceEpoch()));
    Sql::exec(query);
    return added;
}

} // namespace

int ProductCatalogMigration::size()
{
    return int(std::size(Products));
}

int ProductCatalogMigration::apply(const QSqlDatabase &db)
{
    // transaction() is not const, hence the copy. Copies of a QSqlDatabase share one connection,
    // so the statements that migrate() runs on db belong to this transaction.
    QSqlDatabase connection = db;
    if (!connection.transaction())
        Sql::fail(connection.lastError());
    try {
        const int added = migrate(db);
        if (!connection.commit())
            Sql::fail(connection.lastError());
        return added;
    } catch (...) {
        // Reached by a failed commit too, because Sql::fail() throws inside the try block.
        connection.rollback();
        throw;
    }
}
