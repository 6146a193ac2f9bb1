#include "data/Sql.h"

#include "core/Failure.h"

#include <QSqlError>

void Sql::fail(const QSqlError &error)
{
    // The engine's own code, such as 11 for a damaged file or 13 for a full disk.
    throw Failure(error.text(), QStringLiteral("SqlError"), error.nativeErrorCode().toInt());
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
