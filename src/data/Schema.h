#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The tables that the program makes itself and the columns that older files lack. Every step looks before it changes,
// so a step that failed halfway is finished at the next open.
namespace Schema {

// Throws Failure, having changed nothing, when the file is damaged or holds no data of the program.
void check(const QSqlDatabase &db, const QString &file);

// In this order, then the catalogue migration.
void upgrade(const QSqlDatabase &db);
void ensureOrderResultsSchema(const QSqlDatabase &db);
void ensureInventorySchema(const QSqlDatabase &db);
void ensureStoreSchema(const QSqlDatabase &db);
void ensureOrderDetailsSchema(const QSqlDatabase &db);

// Adds the column unless its lower-cased name is among the existing ones.
void addStoreColumn(const QSqlDatabase &db, const QStringList &existing, const QString &name,
                    const QString &declaration);
void addOrderDetailsColumn(const QSqlDatabase &db, const QStringList &existing, const QString &name,
                           const QString &declaration);

} // namespace Schema
