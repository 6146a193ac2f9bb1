/*
 * Makes the databases that the backup tests restore, and reads databases back as lists of text
 * that can be compared. Construction builds a database outside the device's folders, copies its
 * bytes to the live path and keeps a dump of it. Both readers share a helper that opens the file
 * read-only under a connection name of its own.
 */
#include "BackupFixture.h"

#include "core/AtomicFile.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

int s_connections = 0;

// Joins a row's columns with '|' and shows NULL as '-': the values 1, NULL and CM give "1|-|CM".
// An SQL error throws, so a broken query can't pass for an empty table.
QStringList rows(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw std::runtime_error((sql + ": " + query.lastError().text()).toStdString());
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << (query.isNull(column) ? QStringLiteral("-") : query.value(column).toString());
        rows << values.join('|');
    }
    return rows;
}

template <typename Work>
QStringList readOnly(const QString &file, Work work)
{
    const QString name = QStringLiteral("look-%1").arg(++s_connections);
    QStringList result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        // mode=ro makes a missing file an error instead of a new empty database. SQLite reads it
        // from a URI, hence the open option and the encoded path below.
        url.setQuery("mode=ro");
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        result = work(db);
    }
    // Qt wants handles and queries gone before a connection is removed, so the block above ends
    // first and the result is plain text.
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

BackupFixture::BackupFixture()
    : live(DbTransaction::liveFile())
{
    DbTransaction::setInstance(nullptr);
    oldFile = makeDatabase("old");
    QDir().mkpath(QFileInfo(live).absolutePath());
    AtomicFile::write(live, AtomicFile::read(oldFile));
    oldContent = dump(live);
}

BackupFixture::~BackupFixture()
{
    DbTransaction::setInstance(nullptr);
}

QString BackupFixture::makeDatabase(const QString &project)
{
    const QString path = outside.filePath(project + ".db");
    AtomicFile::write(path, AtomicFile::read(":/db/tavrin.db"));
    DbTransaction db(path);
    db.addOrder({0, project, "1403/02/10", "None", 1});
    return path;
}

QString BackupFixture::makeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = outside.filePath(name);
    AtomicFile::write(path, bytes);
    return path;
}

QString BackupFixture::besideLive(const QString &name) const
{
    return QFileInfo(live).absoluteDir().filePath(name);
}

QStringList BackupFixture::dump(const QString &file)
{
    return readOnly(file, [](QSqlDatabase &db) {
        QStringList all;
        for (const QString &table : rows(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            all << "table " + table;
            all += rows(db, "SELECT * FROM \"" + table + "\"");
        }
        // An automatic index has no SQL of its own and shows here as '-'.
        return all + rows(db, "SELECT sql FROM sqlite_master ORDER BY name");
    });
}

QStringList BackupFixture::projects(const QString &file)
{
    return readOnly(file, [](QSqlDatabase &db) { return rows(db, "SELECT name FROM Orders ORDER BY id"); });
}
