#pragma once

// The engine's file layer with a trap: once armed, the process kills itself in the middle of a chosen write to a
// database file, with half of that write on the disk, as when the power goes while a commit writes its pages.
// Journal writes pass untouched, so the journal of the commit is whole.
namespace KillingVfs {

// Makes the trap the engine's default file layer for every connection opened from now on in this process.
void install();
// The process dies during the write to a database file after `writes` more writes to database files: 0 is the
// first, so that a commit is cut in its first page.
void arm(int writes);
// The writes to database files since install; a child that reports it shows where its commits write.
int databaseWrites();

} // namespace KillingVfs
