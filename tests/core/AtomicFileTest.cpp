/*
 * Checks that a write through AtomicFile makes missing folders, honours the access it is given and
 * leaves the old file untouched when it fails.
 */
#include "core/AtomicFile.h"

#include "core/Failure.h"
#include "support/Testing.h"

#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

TEST(AtomicFile, CreatesFoldersAndKeepsASecretFromOthers)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a/b/key");
    EXPECT_THROW(AtomicFile::read(path), Failure);

    AtomicFile::write(path, "secret", AtomicFile::Access::OwnerOnly);
    EXPECT_EQ(AtomicFile::read(path), "secret");
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(AtomicFile, AFullDiskLeavesTheOldContent)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("file");
    AtomicFile::write(path, "old");

    rlimit original;
    getrlimit(RLIMIT_FSIZE, &original);
    // Only the soft limit drops to 4 bytes, so "old" would fit and the new text does not. The hard
    // limit stays, so the soft one can be raised again.
    const rlimit tiny{4, original.rlim_max};
    // The default action of SIGXFSZ ends the process; when ignored, the write reports an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(AtomicFile::write(path, "longer than the room that is left"), Failure);
    setrlimit(RLIMIT_FSIZE, &original);

    EXPECT_EQ(AtomicFile::read(path), "old");
    // A failed write must not leave a partial file beside the old one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"file"});
}
