#pragma once

#include "data/DbTransaction.h"

#include <QTemporaryDir>

// A database file in a temporary folder, with a second connection of its own to look into the file or to break it.
class Database
{
public:
    // A copy of the seed that the program ships.
    Database();
    // A file made by the given statements, as an older version of the program left it.
    explicit Database(const QString &script);
    ~Database();

    QString path() const { return m_path; }
    QString folder() const { return m_folder.path(); }
    QByteArray bytes() const;

    // Opens, and so upgrades, the file. The object lives as long as this one or until the next open.
    DbTransaction &open();
    DbTransaction &db() { return *m_db; }
    void close() { m_db.reset(); }

    void exec(const QString &script) const;
    QVariant value(const QString &sql) const;
    // Each row as its values joined by "|", NULL written as "-".
    QStringList rows(const QString &sql) const;
    // Every row of every table, to tell whether anything changed.
    QStringList dump() const;

    // Fills the file to its last byte and lets the connection grow it no more, as a full disk would; then frees it.
    static void fillDisk(const QSqlDatabase &connection);
    static void freeDisk(const QSqlDatabase &connection);

private:
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<DbTransaction> m_db;
};
