#include "SeedDatabase.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace SeedDatabase {

void prepare(const QString &livePath, const QString &seedPath, const RestoreRecovery &recover)
{
    if (recover)
        recover(livePath);
    if (QFileInfo::exists(livePath))
        return;
    try {
        AtomicFile::write(livePath, AtomicFile::read(seedPath));
    } catch (const Failure &failure) {
        qInfo().noquote() << "[Startup] the seed database could not be copied:" << failure.message();
        throw Failure(u"startup.error.database"_s);
    }
}

void check(const QString &path)
{
    const QString name = u"check-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        database.setDatabaseName(path);
        // QSQLITE would make a missing file; a database that vanished must not come back empty.
        database.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isWritable())
            error = u"not a writable file"_s;
        else if (!database.open())
            error = database.lastError().text();
        else if (QSqlQuery query(u"PRAGMA quick_check"_s, database);
                 !query.next() || query.value(0).toString() != u"ok")
            error = query.lastError().isValid() ? query.lastError().text() : query.value(0).toString();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty()) {
        qInfo().noquote() << "[Startup] the database cannot be opened:" << error;
        throw Failure(u"startup.error.database"_s);
    }
}

} // namespace SeedDatabase
