#pragma once

#include <QString>

// What of a backup reaches the live file. A backup comes from outside: its schema could hold triggers that run on the
// program's next write, views, or tables of another shape that break every read. So a restore takes only its rows.
namespace DatabaseBackupContent {

// The largest id, and id counter, that a restored table may hold: the largest integer that the screens' numbers hold
// exactly, far beyond any workshop's rows and far below the engine's own limit.
constexpr qint64 MaximumId = (qint64(1) << 53) - 1;

// Writes a new database to target, of the program's own schema, holding the backup's rows of the tables and columns
// that the program knows; a column that an older version did not have takes its default. Nothing else of the backup
// comes across. Throws "backup.invalidDatabase" when a known name is not a plain table, its rows do not fit, or an id
// or id counter passes MaximumId.
void copyKnown(const QString &backup, const QString &target);

} // namespace DatabaseBackupContent
