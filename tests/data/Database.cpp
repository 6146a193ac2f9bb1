/*
 * Gives tests a SQLite file in a temporary folder that they can inspect and change behind the back
 * of the DbTransaction under test. exec, value and rows each open a short-lived side connection,
 * run their SQL and remove it, so they see only what the main connection has committed. fillDisk
 * and freeDisk work on the connection they are handed, because SQLite keeps the page limit per
 * connection.
 */
#include "Database.h"

#include "core/AtomicFile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Work must return plain values and no query, as the connection is gone afterwards. Calls must not
// nest, since they share one connection name.
template <typename Work>
auto withConnection(const QString &path, Work work)
{
    const QString name = QStringLiteral("side");
    // Declared before db and so destroyed after it: Qt wants no QSqlDatabase or query left in use
    // when a connection is removed. It also runs when open or work throws.
    struct Remove
    {
        QString name;
        ~Remove() { QSqlDatabase::removeDatabase(name); }
    } remove{name};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return work(db);
}

QSqlQuery run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw std::runtime_error((sql + ": " + query.lastError().text()).toStdString());
    return query;
}

} // namespace

Database::Database()
    : m_path(m_folder.filePath("tavrin.db"))
{
    // SQLite needs a real, writable file, so the seed is copied out of the Qt resource.
    AtomicFile::write(m_path, AtomicFile::read(":/db/tavrin.db"));
}

Database::Database(const QString &script)
    : m_path(m_folder.filePath("tavrin.db"))
{
    exec(script);
}

Database::~Database() = default;

QByteArray Database::bytes() const
{
    // A missing file gives empty bytes instead of the Failure that read throws.
    return QFile::exists(m_path) ? AtomicFile::read(m_path) : QByteArray();
}

DbTransaction &Database::open()
{
    // The old connection closes first; the assignment alone would build the new one while the old
    // still held the file.
    m_db.reset();
    m_db = std::make_unique<DbTransaction>(m_path);
    return *m_db;
}

void Database::exec(const QString &script) const
{
    withConnection(m_path, [&](QSqlDatabase &db) {
        // One statement at a time; the scripts here hold no ";" inside a statement but in triggers.
        QString statement;
        // The split cuts "CREATE TRIGGER t ... BEGIN SELECT 1; END" in two. The first part holds
        // BEGIN without a closing END, so its ";" is put back and the next part joined before it
        // runs. Both words must be in upper case.
        for (const QString &part : script.split(';')) {
            statement += part;
            if (statement.contains("BEGIN", Qt::CaseSensitive) && !statement.trimmed().endsWith("END")) {
                statement += ';';
                continue;
            }
            if (!statement.trimmed().isEmpty())
                run(db, statement);
            statement.clear();
        }
        return 0;
    });
}

QVariant Database::value(const QString &sql) const
{
    return withConnection(m_path, [&](QSqlDatabase &db) {
        QSqlQuery query = run(db, sql);
        // No row gives an invalid QVariant, as a query without a match does not throw here.
        return query.next() ? query.value(0) : QVariant();
    });
}

QStringList Database::rows(const QString &sql) const
{
    return withConnection(m_path, [&](QSqlDatabase &db) {
        QSqlQuery query = run(db, sql);
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column)
                values << (query.isNull(column) ? QStringLiteral("-") : query.value(column).toString());
            rows << values.join('|');
        }
        return rows;
    });
}

QStringList Database::dump() const
{
    QStringList all;
    // The list is complete and its connection removed before the loop calls rows again under the
    // same name.
    for (const QString &table : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        all << "table " + table;
        all += rows("SELECT * FROM " + table);
    }
    // With the SQL of tables, indexes and triggers added, a changed schema shows up too.
    all += rows("SELECT sql FROM sqlite_master ORDER BY name");
    return all;
}

void Database::fillDisk(const QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS DiskFiller (b BLOB)"));
    query.exec(QStringLiteral("PRAGMA page_count"));
    const qint64 pages = query.next() ? query.value(0).toLongLong() : 0;
    // Capped at its present size, the file can only take what still fits into its existing pages.
    query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    // Each size is inserted until SQLite refuses it, then a smaller one uses the gaps that are
    // left, down to a single byte.
    for (const int size : {4000, 400, 40, 1})
        for (int i = 0;
             i < 100000 && query.exec(QStringLiteral("INSERT INTO DiskFiller VALUES (zeroblob(%1))").arg(size)); ++i) {}
}

void Database::freeDisk(const QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    // Only the limit is raised; the DiskFiller table and its rows stay in the file.
    query.exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
}
