/*
 * Puts a shim in front of SQLite's default file layer. open() lays a File over the memory SQLite
 * hands it, and the method table then forwards the calls on that file to the real one; write()
 * alone adds something, counting writes to database files and cutting one short when the countdown
 * runs out. install() has to come before the connections to be trapped are opened, while arm() can
 * come later, since the countdown is read at each write.
 */
#include "support/KillingVfs.h"

#include <csignal>
#include <cstring>
#include <sqlite3.h>

namespace {

sqlite3_vfs *s_real = nullptr;
sqlite3_vfs s_vfs;
// Below zero means disarmed; otherwise the database writes still let through before the fatal one.
int s_writesLeft = -1;
int s_writes = 0;

struct File
{
    sqlite3_file base;
    sqlite3_file *real;
    bool database;
};

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->real;
}

int close(sqlite3_file *file)
{
    return real(file)->pMethods->xClose(real(file));
}

int read(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xRead(real(file), data, amount, offset);
}

int write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    if (reinterpret_cast<File *>(file)->database) {
        ++s_writes;
        // The value before the decrement decides: after arm(2) two writes pass, leaving 1 and then
        // 0, and the third finds 0 and dies. At -1 the first test fails, so the countdown does not
        // move.
        if (s_writesLeft >= 0 && s_writesLeft-- == 0) {
            real(file)->pMethods->xWrite(real(file), data, amount / 2, offset);
            // SIGKILL cannot be caught, so no destructor and no SQLite rollback runs after the
            // half write.
            raise(SIGKILL);
        }
    }
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

int truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int sync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int lock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}

int unlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}

int checkReservedLock(sqlite3_file *file, int *out)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}

int fileControl(sqlite3_file *file, int operation, void *argument)
{
    return real(file)->pMethods->xFileControl(real(file), operation, argument);
}

int sectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int deviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

// Version 1: no shared memory and no mapping, so every page goes through write().
const sqlite3_io_methods Methods = {
    1,
    close,
    read,
    write,
    truncate,
    sync,
    fileSize,
    lock,
    unlock,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
};

int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *shim = reinterpret_cast<File *>(file);
    // The real file's structure starts right behind the shim, in the room that install() added to
    // szOsFile.
    shim->real = reinterpret_cast<sqlite3_file *>(shim + 1);
    shim->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int result = s_real->xOpen(s_real, name, shim->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so the shim shows a table
    // only when the real file has one to forward to.
    shim->base.pMethods = shim->real->pMethods ? &Methods : nullptr;
    return result;
}

} // namespace

namespace KillingVfs {

void install()
{
    // A second pass would find the shim itself as the default, and open() would then call itself
    // without end.
    if (s_real)
        return;
    s_real = sqlite3_vfs_find(nullptr);
    std::memcpy(&s_vfs, s_real, sizeof s_vfs);
    s_vfs.iVersion = 1;
    s_vfs.zName = "killing";
    s_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
    s_vfs.xOpen = open;
    s_vfs.pNext = nullptr;
    sqlite3_vfs_register(&s_vfs, 1);
}

void arm(int writes)
{
    s_writesLeft = writes;
}

int databaseWrites()
{
    return s_writes;
}

} // namespace KillingVfs
