#include "data/Sql.h"

#include "core/Failure.h"

#include <QSqlError>

namespace {

// The engine's primary result codes that tell what refused a write.
constexpr int SqlitePermission = 3, SqliteReadOnly = 8, SqliteIo = 10, SqliteCorrupt = 11, SqliteFull = 13,
              SqliteCantOpen = 14, SqliteNotADatabase = 26;

Failure::Cause causeOf(int code)
{
    switch (code & 0xff) {
    case SqliteFull:
        return Failure::Cause::NoSpace;
    case SqlitePermission:
    case SqliteReadOnly:
        return Failure::Cause::ReadOnly;
    case SqliteIo:
    case SqliteCorrupt:
    case SqliteCantOpen:
    case SqliteNotADatabase:
        return Failure::Cause::Device;
    default:
        return Failure::Cause::Unknown;
    }
}

} // namespace

void Sql::fail(const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt();
    // The engine's own code, such as 11 for a damaged file or 13 for a full disk.
    throw Failure(error.text(), QStringLiteral("SqlError"), code, causeOf(code));
}

void Sql::exec(QSqlQuery &query)
{
    if (!query.exec())
        fail(query.lastError());
}

QSqlQuery Sql::exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        fail(query.lastError());
    return query;
}

QStringList Sql::columns(const QSqlDatabase &db, const QString &table)
{
    // A table name cannot be bound; the callers pass only names of their own.
    QSqlQuery query = exec(db, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QStringList names;
    while (query.next())
        names << query.value(1).toString().toLower();
    return names;
}
