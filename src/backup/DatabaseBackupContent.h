#pragma once

#include <QSqlDatabase>
#include <QString>

// What of a backup reaches the live file. A backup comes from outside: its schema could hold triggers that run on the
// program's next write, views, or tables of another shape that break every read. So a restore takes only its rows.
namespace DatabaseBackupContent {

// The largest id that the program may give: the largest integer that the screens' numbers hold exactly, far beyond
// any workshop's rows and far below the engine's own limit. A restored id, or id counter, stays below it, so that the
// next id is still one.
constexpr qint64 MaximumId = (qint64(1) << 53) - 1;

// The longest values, in characters, that the program writes: a project's name as it is typed, a material's name
// as the program names its own, a label of stock as it is typed, a piece's label as a spreadsheet cell holds it
// (imports took whole cells before they took the typed eight characters), an id of the service, and a result, its
// request and its stock as the service's reply of a job can hold them.
constexpr qint64 ProjectName = 40;
constexpr qint64 ProductName = 32;
constexpr qint64 Label = 8;
constexpr qint64 PieceLabel = 32767;
constexpr qint64 OperationId = 1024;
constexpr qint64 StoredDocument = qint64(64) << 20;

// The most characters, or bytes of a blob, that the program writes into a column of one of its tables.
qint64 longestValue(const QString &table, const QString &column);

// The kind of value that the program writes into a column of one of its tables: a whole number, a number whole or
// not, or a text; it writes no blobs. And whether it may leave the column empty.
enum class Stored { Integer, Number, Text };
Stored storedAs(const QString &table, const QString &column);
bool mayBeEmpty(const QString &table, const QString &column);

// The largest magnitude of a number that the program writes into a column of one of its tables; 0 for a text.
double largestNumber(const QString &table, const QString &column);

// Makes the connection refuse to read or make any value, or row, of more than that many bytes, as soon as it comes
// to one: a check of its length would read it whole first, a second for each 300 MB. Gives the limit before.
int limitValues(const QSqlDatabase &db, int bytes);

// Writes a new database to target, of the program's own schema, holding the backup's rows of the tables and columns
// that the program knows; a column that an older version did not have takes its default. Nothing else of the backup
// comes across. Throws "backup.invalidDatabase" when a known name is not a plain table, its rows do not fit, a value
// is longer than the program writes there, of another kind, or a number beyond its largest there, an id or id counter
// is not positive or leaves no room for the next id within MaximumId, or no material is left of a kind that a new
// project takes.
void copyKnown(const QString &backup, const QString &target);

} // namespace DatabaseBackupContent
