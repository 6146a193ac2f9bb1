#include "backup/DatabaseBackupContent.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "data/ProductCatalogMigration.h"
#include "data/Sql.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

int s_copies = 0;

QString uri(const QString &file, const QString &mode)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    url.setQuery(u"mode="_s + mode);
    return url.toString(QUrl::FullyEncoded);
}

QStringList names(QSqlQuery query)
{
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QSqlQuery bound(const QSqlDatabase &db, const QString &sql, const QString &value)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        Sql::fail(query.lastError());
    query.addBindValue(value);
    Sql::exec(query);
    return query;
}

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

using DatabaseBackupContent::Stored;

// What the program writes into each column of its tables: the kind of value, whether it may leave it empty, and the
// most characters, or bytes of a blob, of its text. A column may be empty where the program writes nothing there, or
// where a table of an earlier version had no such column and it takes no default. A number's text is shorter than
// NumberText, and a number lies within the largest the program writes there, either way.
struct ColumnRule
{
    const char *name;
    Stored stored;
    bool nullable;
    qint64 longest;
    double largest = 0;
};
constexpr qint64 NumberText = 32;
// The largest numbers, beyond what any version typed, imported or counted, that still keep every sum the screens take
// finite and every whole sum within the engine's integers: a size, trim, count or efficiency (the editors take five
// digits), a kind, flag or place that the screens read as an int, and a time or id that they hold exactly.
constexpr double Amount = 1e9;
constexpr double Whole = 2147483647;
constexpr double Exact = double(DatabaseBackupContent::MaximumId);
constexpr ColumnRule ColumnRules[] = {
    {"settings.fixed_top", Stored::Number, true, NumberText, Amount},
    {"settings.fixed_bottom", Stored::Number, true, NumberText, Amount},
    {"settings.fixed_left", Stored::Number, true, NumberText, Amount},
    {"settings.fixed_right", Stored::Number, true, NumberText, Amount},
    {"settings.auto_top", Stored::Integer, false, NumberText, Whole},
    {"settings.auto_bottom", Stored::Integer, false, NumberText, Whole},
    {"settings.auto_left", Stored::Integer, false, NumberText, Whole},
    {"settings.auto_right", Stored::Integer, false, NumberText, Whole},
    {"settings.min_cut_margin", Stored::Number, false, NumberText, Amount},
    {"settings.thickblade", Stored::Number, false, NumberText, Amount},
    {"settings.unit", Stored::Text, false, 2},
    {"settings.sheetpriority", Stored::Text, false, 6},
    {"settings.piecepriority", Stored::Text, false, 6},
    {"settings.lessthan", Stored::Number, false, NumberText, Amount},
    {"products.id", Stored::Integer, false, NumberText, Exact},
    {"products.name", Stored::Text, false, DatabaseBackupContent::ProductName},
    {"products.price", Stored::Text, false, 16},
    {"products.isrotate", Stored::Text, false, 5},
    {"products.type", Stored::Integer, false, NumberText, Whole},
    {"products.width", Stored::Number, false, NumberText, Amount},
    {"products.height", Stored::Number, false, NumberText, Amount},
    {"store.id", Stored::Integer, false, NumberText, Exact},
    {"store.width", Stored::Number, false, NumberText, Amount},
    {"store.height", Stored::Number, false, NumberText, Amount},
    {"store.count", Stored::Integer, false, NumberText, Amount},
    // Stock of no material is listed under none, and edited like any other row.
    {"store.productid", Stored::Integer, true, NumberText, Exact},
    // Opening the file numbers the rows that have none.
    {"store.priority", Stored::Integer, true, NumberText, Whole},
    {"store.trimtop", Stored::Number, true, NumberText, Amount},
    {"store.trimbottom", Stored::Number, true, NumberText, Amount},
    {"store.trimleft", Stored::Number, true, NumberText, Amount},
    {"store.trimright", Stored::Number, true, NumberText, Amount},
    {"store.type", Stored::Integer, true, NumberText, Whole},
    {"store.label", Stored::Text, false, DatabaseBackupContent::Label},
    {"orders.id", Stored::Integer, false, NumberText, Exact},
    {"orders.name", Stored::Text, false, DatabaseBackupContent::ProjectName},
    {"orders.date", Stored::Text, false, 32},
    {"orders.showlabel", Stored::Text, false, 10},
    {"orders.typeoptimal", Stored::Integer, false, NumberText, Whole},
    {"order_details.id", Stored::Integer, false, NumberText, Exact},
    // The editor stores a count with one decimal as it is typed, and a size it cannot read as nothing.
    {"order_details.count", Stored::Number, false, NumberText, Amount},
    {"order_details.width", Stored::Number, true, NumberText, Amount},
    {"order_details.height", Stored::Number, true, NumberText, Amount},
    {"order_details.label", Stored::Text, false, DatabaseBackupContent::PieceLabel},
    {"order_details.isenable", Stored::Integer, false, NumberText, Whole},
    {"order_details.issheet", Stored::Integer, false, NumberText, Whole},
    {"order_details.orderid", Stored::Integer, true, NumberText, Exact},
    {"order_details.productid", Stored::Integer, true, NumberText, Exact},
    {"order_details.typerotate", Stored::Integer, false, NumberText, Whole},
    {"order_details.edgetop", Stored::Integer, false, NumberText, Whole},
    {"order_details.edgebottom", Stored::Integer, false, NumberText, Whole},
    {"order_details.edgeleft", Stored::Integer, false, NumberText, Whole},
    {"order_details.edgeright", Stored::Integer, false, NumberText, Whole},
    {"order_details.edgesize", Stored::Integer, false, NumberText, Amount},
    {"order_results.orderid", Stored::Integer, false, NumberText, Exact},
    {"order_results.status", Stored::Text, false, 9},
    {"order_results.resultjson", Stored::Text, true, DatabaseBackupContent::StoredDocument},
    {"order_results.payloadjson", Stored::Text, true, DatabaseBackupContent::StoredDocument},
    {"order_results.efficiency", Stored::Number, true, NumberText, Amount},
    {"order_results.durationseconds", Stored::Integer, false, NumberText, Exact},
    {"order_results.optimizedat", Stored::Integer, true, NumberText, Exact},
    // Empty where the run did not draw on the stock.
    {"order_results.inventorycontext", Stored::Text, true, DatabaseBackupContent::StoredDocument},
    {"inventory_operations.operationid", Stored::Text, false, DatabaseBackupContent::OperationId},
    {"inventory_operations.orderid", Stored::Integer, false, NumberText, Exact},
    {"inventory_operations.returnedremnants", Stored::Integer, false, NumberText, Amount},
    {"inventory_operations.registeredat", Stored::Integer, false, NumberText, Exact},
    {"application_migrations.id", Stored::Text, false, 64},
    {"application_migrations.appliedat", Stored::Number, false, NumberText, Exact},
};

const ColumnRule &ruleOf(const QString &table, const QString &column)
{
    static const QHash<QString, const ColumnRule *> rules = [] {
        QHash<QString, const ColumnRule *> rules;
        for (const ColumnRule &rule : ColumnRules)
            rules.insert(QString::fromLatin1(rule.name), &rule);
        return rules;
    }();
    const ColumnRule *rule = rules.value(table.toLower() + u'.' + column.toLower());
    // A column of the program's schema that is not above is a fault of the program, found by the first restore.
    if (!rule)
        throw Failure(u"%1.%2 has no rule of what it holds"_s.arg(table, column));
    return *rule;
}

// The columns that hold an id, or name one. The program gives 1 + the largest of each kind as the next id, so each
// must leave room for that within MaximumId, and be positive, as the program's ids are: an id of 0 or below can never
// be deleted. Whether one may be empty is the column's rule above.
struct IdColumn
{
    const char *table;
    const char *column;
};
constexpr IdColumn IdColumns[] = {
    {"Products", "id"},
    {"Store", "id"},
    {"Store", "productId"},
    {"Orders", "id"},
    {"Order_details", "id"},
    {"Order_details", "orderId"},
    {"Order_details", "productId"},
    {"Order_results", "orderId"},
    {"Inventory_operations", "orderId"},
};

// Refuses a row whose value in one of these columns is longer than the program writes there. A value that the
// program could not have written would cost every screen that reads it: a name of millions of characters fills the
// memory of the home at every start.
void checkLengths(const QSqlDatabase &db, const QString &table, const QStringList &columns)
{
    QStringList tooLong;
    // A row of more bytes than its longest values can take is refused before it is read: three bytes for each
    // character, each value's place in the row's header, and room for columns of other versions, which stay behind.
    qint64 rowBytes = 16 * 1024 * 1024;
    for (const QString &column : columns) {
        const qint64 characters = DatabaseBackupContent::longestValue(table, column);
        tooLong << u"length(%1) > %2"_s.arg(quoted(column)).arg(characters);
        rowBytes += 3 * characters + 9;
    }
    const int before = DatabaseBackupContent::limitValues(db, int(std::min<qint64>(rowBytes, INT_MAX)));
    const auto restore = qScopeGuard([&] { DatabaseBackupContent::limitValues(db, before); });
    QSqlQuery found = Sql::exec(
        db, u"SELECT EXISTS (SELECT 1 FROM backup.%1 WHERE %2)"_s.arg(quoted(table), tooLong.join(u" OR "_s)));
    if (!found.next() || found.value(0).toBool())
        throw Failure(u"a value of %1 is longer than the program writes"_s.arg(table));
}

// Refuses a value of another kind than the program writes into its column, an empty one where it writes one, or a
// number beyond the largest it writes there, which would make a sum of the home fail at every start:
// the screens read a kind as the number it holds, while the queries compare it as it is stored, so a kind stored
// as a blob is a sheet to the screens and none to the queries. The columns of the program's tables turn
// a number's text into the number as it is copied, so what is left is a text of no number, a blob, or a fraction.
void checkTypes(const QSqlDatabase &db, const QString &table)
{
    QStringList faults;
    for (const QString &column : names(bound(db, u"SELECT name FROM pragma_table_info(?, 'main')"_s, table))) {
        const DatabaseBackupContent::Stored stored = DatabaseBackupContent::storedAs(table, column);
        QStringList kinds{stored == Stored::Text ? u"'text'"_s : u"'integer'"_s};
        if (stored == Stored::Number)
            kinds << u"'real'"_s;
        if (DatabaseBackupContent::mayBeEmpty(table, column))
            kinds << u"'null'"_s;
        faults << u"typeof(%1) NOT IN (%2)"_s.arg(quoted(column), kinds.join(u", "_s));
        // Infinity too lies outside; the engine keeps no NaN, which it stores as empty.
        if (stored != Stored::Text)
            faults << u"abs(%1) > %2"_s.arg(quoted(column), QString::number(ruleOf(table, column).largest, 'g', 17));
    }
    QSqlQuery found
        = Sql::exec(db, u"SELECT EXISTS (SELECT 1 FROM main.%1 WHERE %2)"_s.arg(quoted(table), faults.join(u" OR "_s)));
    if (!found.next() || found.value(0).toBool())
        throw Failure(u"a value of %1 is not of the kind or range that the program writes"_s.arg(table));
}

// The program never removes a material nor changes its kind, so every file it writes holds a material of each kind
// that a new project takes: a sheet, and a bar once the catalogue's update has brought them. Without one no
// project could be made. Where the update is still to come, it adds its materials under the next ids.
void checkMaterials(const QSqlDatabase &db)
{
    QSqlQuery pending = bound(db, u"SELECT NOT EXISTS (SELECT 1 FROM main.Application_migrations WHERE id = ?)"_s,
                              ProductCatalogMigration::ID);
    const bool updates = pending.next() && pending.value(0).toBool();
    pending.finish();
    QSqlQuery kinds = Sql::exec(db, uR"(SELECT EXISTS (SELECT 1 FROM main.Products WHERE type = 1),
            EXISTS (SELECT 1 FROM main.Products WHERE type = 2),
            MAX(COALESCE((SELECT MAX(id) FROM main.Products), 0),
                COALESCE((SELECT seq FROM main.sqlite_sequence WHERE name = 'Products'), 0)))"_s);
    if (!kinds.next() || !kinds.value(0).toBool() || !(kinds.value(1).toBool() || updates))
        throw Failure(u"no material is left of a kind that a new project takes"_s);
    if (updates && kinds.value(2).toLongLong() > DatabaseBackupContent::MaximumId - ProductCatalogMigration::size())
        throw Failure(u"the catalogue's update leaves no room below %1"_s.arg(DatabaseBackupContent::MaximumId));
}

// Refuses ids that are not whole numbers of the range, and counters that leave no room for the next id.
void checkIds(const QSqlDatabase &db)
{
    using DatabaseBackupContent::MaximumId;
    const QString outside = u"typeof(%1) != 'integer' OR %1 < 1 OR %1 >= %2"_s;
    QStringList faults{
        u"SELECT 1 FROM main.sqlite_sequence WHERE typeof(seq) != 'integer' OR seq < 0 OR seq >= %1"_s.arg(MaximumId)};
    for (const IdColumn &id : IdColumns) {
        const QString column = QString::fromLatin1(id.column);
        const QString condition = u"%1 IS NOT NULL AND (%2)"_s.arg(column, outside.arg(column).arg(MaximumId));
        faults << u"SELECT 1 FROM main.%1 WHERE %2"_s.arg(QString::fromLatin1(id.table), condition);
    }
    // Each new stock row takes 1 + the largest priority of its kind, which the stock screen reads as an int.
    faults << u"SELECT 1 FROM main.Store WHERE priority IS NOT NULL AND (typeof(priority) != 'integer' "
              u"OR priority < -2147483647 OR priority >= 2147483647)"_s;
    QSqlQuery found = Sql::exec(db, u"SELECT EXISTS (%1)"_s.arg(faults.join(u" UNION ALL "_s)));
    if (!found.next() || found.value(0).toBool())
        throw Failure(u"an id or id counter leaves no room below %1 or is not positive"_s.arg(MaximumId));
}

// The names are the program's own; the backup's spelling of a name only has to match, in any letter case.
void copyRows(const QSqlDatabase &db)
{
    const QStringList tables
        = names(Sql::exec(db,
                          u"SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                          u"ESCAPE '\\' ORDER BY name"_s));
    for (const QString &table : tables)
        Sql::exec(db, u"DELETE FROM main.%1"_s.arg(quoted(table)));
    Sql::exec(db, u"DELETE FROM main.sqlite_sequence"_s);

    // The id counters first, so that ids once handed out stay used; copying a row then only raises them.
    if (!names(Sql::exec(db, u"SELECT name FROM backup.sqlite_master WHERE name = 'sqlite_sequence'"_s)).isEmpty()) {
        Sql::exec(db, uR"(INSERT INTO main.sqlite_sequence (name, seq)
            SELECT known.name, counter.seq FROM backup.sqlite_sequence AS counter
            JOIN main.sqlite_master AS known ON known.type = 'table' AND lower(known.name) = lower(counter.name)
            WHERE typeof(counter.seq) = 'integer' ORDER BY counter.rowid)"_s);
    }

    for (const QString &table : tables) {
        QSqlQuery entry
            = bound(db, u"SELECT type, sql FROM backup.sqlite_master WHERE lower(name) = lower(?)"_s, table);
        if (!entry.next())
            continue; // a table that an older version did not have
        if (entry.value(0).toString() != u"table"
            || !entry.value(1).toString().trimmed().startsWith(u"CREATE TABLE", Qt::CaseInsensitive) || entry.next())
            throw Failure(u"%1 is not a plain table"_s.arg(table));
        const QStringList theirs = names(bound(db, u"SELECT lower(name) FROM pragma_table_info(?, 'backup')"_s, table));
        QStringList known;
        QStringList columns;
        for (const QString &column : names(bound(db, u"SELECT name FROM pragma_table_info(?, 'main')"_s, table))) {
            if (theirs.contains(column.toLower())) {
                known << column;
                columns << quoted(column);
            }
        }
        // An insert of no rows would still leave a counter for the table.
        QSqlQuery rows = Sql::exec(db, u"SELECT EXISTS (SELECT 1 FROM backup.%1)"_s.arg(quoted(table)));
        if (columns.isEmpty() || !rows.next() || !rows.value(0).toBool())
            continue;
        // Before the copy, so that an outsized value is never copied.
        checkLengths(db, table, known);
        const QString list = columns.join(u", "_s);
        Sql::exec(db, u"INSERT INTO main.%1 (%2) SELECT %2 FROM backup.%1"_s.arg(quoted(table), list));
    }

    // Ids and their counters must leave room for the rows still to come, and reach the screens as the numbers they
    // are: a counter at its largest value makes every new project fail. A table's rowid is its id where it has one.
    for (const QString &table : tables)
        checkTypes(db, table);
    checkIds(db);
    QStringList used{u"SELECT MAX(seq) AS id FROM main.sqlite_sequence"_s};
    for (const QString &table : tables)
        used << u"SELECT MAX(rowid) AS id FROM main.%1"_s.arg(quoted(table));
    QSqlQuery largest = Sql::exec(db, u"SELECT MAX(id) FROM (%1)"_s.arg(used.join(u" UNION ALL "_s)));
    if (largest.next() && largest.value(0).toLongLong() >= DatabaseBackupContent::MaximumId)
        throw Failure(u"an id or id counter leaves no room below %1"_s.arg(DatabaseBackupContent::MaximumId));
    checkMaterials(db);
}

} // namespace

qint64 DatabaseBackupContent::longestValue(const QString &table, const QString &column)
{
    return ruleOf(table, column).longest;
}

DatabaseBackupContent::Stored DatabaseBackupContent::storedAs(const QString &table, const QString &column)
{
    return ruleOf(table, column).stored;
}

double DatabaseBackupContent::largestNumber(const QString &table, const QString &column)
{
    return ruleOf(table, column).largest;
}

bool DatabaseBackupContent::mayBeEmpty(const QString &table, const QString &column)
{
    return ruleOf(table, column).nullable;
}

int DatabaseBackupContent::limitValues(const QSqlDatabase &db, int bytes)
{
    const QVariant handle = db.driver()->handle();
    sqlite3 *const *engine
        = qstrcmp(handle.typeName(), "sqlite3*") == 0 ? static_cast<sqlite3 *const *>(handle.data()) : nullptr;
    if (!engine || !*engine)
        throw Failure(u"The database's limits cannot be set"_s);
    return sqlite3_limit(*engine, SQLITE_LIMIT_LENGTH, bytes);
}

void DatabaseBackupContent::copyKnown(const QString &backup, const QString &target)
{
    // The seed brought up to date is the program's schema; its rows go before the backup's come in.
    AtomicFile::write(target, AtomicFile::read(u":/db/tavrin.db"_s));
    DbTransaction(target).closeDb();

    const QString name = u"tavrin-copy-%1"_s.arg(++s_copies);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(uri(target, u"rw"_s));
        db.setConnectOptions(u"QSQLITE_OPEN_URI"_s);
        try {
            if (!db.open())
                Sql::fail(db.lastError());
            // Nothing in the backup's schema may call a function with side effects while its rows are read.
            Sql::exec(db, u"PRAGMA trusted_schema = OFF"_s);
            bound(db, u"ATTACH DATABASE ? AS backup"_s, uri(backup, u"ro"_s));
            Sql::exec(db, u"BEGIN"_s);
            copyRows(db);
            Sql::exec(db, u"COMMIT"_s);
        } catch (const Failure &failure) {
            // The engine's own message can name the backup's file; the checks' messages are the program's own.
            error = failure.name() == u"SqlError" ? u"%1 #%2"_s.arg(failure.name()).arg(failure.number())
                                                  : failure.message();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty()) {
        qDebug().noquote() << "[DatabaseBackup] backup refused:" << error;
        QFile::remove(target);
        throw Failure(u"backup.invalidDatabase"_s);
    }
}
