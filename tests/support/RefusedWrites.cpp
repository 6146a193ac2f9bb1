/*
 * Gives each table triggers that abort its changes, then fills the database and has the device
 * refuse store writes; the destructor undoes this in reverse. Both tables() and committed() read
 * through the connection of DbTransaction, so the snapshots show the same database that the
 * triggers guard.
 */
#include "support/RefusedWrites.h"

#include "data/Database.h"
#include "data/DbTransaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList tables()
{
    QSqlQuery query(DbTransaction::getInstance().connection());
    // SQLite allows no triggers on its own sqlite_ tables. DiskFiller is left out too, so it gets
    // no triggers and does not show in committed().
    query.exec(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
               "AND name <> 'DiskFiller' ORDER BY name"_s);
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool run(const QString &sql)
{
    QSqlQuery query(DbTransaction::getInstance().connection());
    return query.exec(sql);
}

} // namespace

RefusedWrites::RefusedWrites(TestDevice &device)
    : m_device(device)
{
    for (const QString &table : tables())
        for (const char *change : {"INSERT", "UPDATE", "DELETE"}) {
            const QString name = u"refuse_%1_%2"_s.arg(table, QString::fromLatin1(change));
            // ABORT undoes the failing statement but leaves an open transaction open. The trigger
            // fires for each row, so an UPDATE or DELETE that matches no row still succeeds.
            if (run(u"CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"_s
                        .arg(name, QString::fromLatin1(change), table)))
                m_triggers << name;
            else
                ADD_FAILURE() << "no refusal for " << name.toStdString();
        }
    // Comes after the triggers, because creating them writes to the database and needs room.
    Database::fillDisk(DbTransaction::getInstance().connection());
    m_device.refuseStoreWrites();
}

RefusedWrites::~RefusedWrites()
{
    m_device.allowStoreWrites();
    // The room must be back before the drops, which write to the database as well.
    Database::freeDisk(DbTransaction::getInstance().connection());
    for (const QString &name : std::as_const(m_triggers))
        run(u"DROP TRIGGER %1"_s.arg(name));
    run(u"DROP TABLE IF EXISTS DiskFiller"_s);
}

QStringList RefusedWrites::committed()
{
    QStringList rows;
    for (const QString &table : tables()) {
        QSqlQuery query(DbTransaction::getInstance().connection());
        query.exec(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(table));
        while (query.next()) {
            QStringList values;
            // NULL is written as "-" to keep it apart from an empty string: 7, NULL and '' in
            // table T give "T: 7|-|".
            for (int column = 0; column < query.record().count(); ++column)
                values << (query.isNull(column) ? u"-"_s : query.value(column).toString());
            rows << table + u": "_s + values.join(u'|');
        }
    }
    return rows;
}
