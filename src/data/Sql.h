#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>

// The few steps of running a statement that every part of the data layer shares. Each throws Failure with the
// engine's error.
namespace Sql {

[[noreturn]] void fail(const QSqlError &error);
void exec(QSqlQuery &query);
// Runs a statement text that holds no values.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql);
// The lower-cased column names of a table.
QStringList columns(const QSqlDatabase &db, const QString &table);

} // namespace Sql
