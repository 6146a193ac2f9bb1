/*
 * Checks that SecureStore keeps its values encrypted on disk and never trades a problem for lost
 * data. The fixture gives every store the same temporary folder and the same in-memory keyring, so
 * a newly opened store can see earlier values only through the file and its key. Locking the
 * keyring steers the key into a file beside the store or, when the store already relies on the
 * keyring, makes opening fail. Other tests damage, set aside or share the file and then compare
 * its bytes or values.
 */
#include "platform/SecureStore.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "platform/Keyring.h"
#include "support/Testing.h"

#include <QTemporaryDir>
#include <QTemporaryFile>

using testing::StrEq;
using testing::ThrowsMessage;

namespace {

struct MemoryKeyring : Keyring
{
    std::optional<QByteArray> read(const QString &name) override
    {
        // A locked keyring gives no value, while an unlocked one without the secret gives an empty
        // array. The two answers let a caller tell "cannot look" from "nothing there".
        return locked ? std::nullopt : std::optional(secrets.value(name));
    }
    bool write(const QString &name, const QByteArray &secret) override
    {
        if (!locked)
            secrets.insert(name, secret);
        return !locked;
    }

    QHash<QString, QByteArray> secrets;
    bool locked = false;
};

struct SecureStoreTest : testing::Test
{
    // Each call reads the folder anew. The store is handed a pointer to the fixture's keyring, so
    // it must not outlive the fixture.
    SecureStore open() { return SecureStore(folder.path(), &keyring); }

    // Declared before the two paths, because their initialisers use it and members are initialised
    // in order of declaration.
    QTemporaryDir folder;
    MemoryKeyring keyring;
    QString path = folder.filePath("secure-store.bin");
    QString keyPath = folder.filePath("secure-store.key");
};

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &line)
{
    if (type == QtWarningMsg)
        warnings.append(line);
}

} // namespace

TEST_F(SecureStoreTest, KeepsValuesEncryptedAndTellsEmptyFromAbsent)
{
    open().update({{"name", "کارگاه نجاری"}, {"token", "top-secret"}, {"empty", QString()}, {"gone", "x"}});
    open().update({{"gone", std::nullopt}, {"never", std::nullopt}});

    SecureStore store = open();
    EXPECT_EQ(store.value("name"), "کارگاه نجاری");
    EXPECT_EQ(store.value("empty"), "");
    EXPECT_EQ(store.value("gone"), std::nullopt);
    // "token" is the name of a value, so names must be unreadable in the file as well.
    for (const QByteArray plain : {"کارگاه", "top-secret", "token"})
        EXPECT_FALSE(AtomicFile::read(path).contains(plain));
    EXPECT_FALSE(QFile::exists(keyPath));

    store.clear();
    EXPECT_EQ(open().value("name"), std::nullopt);
}

TEST_F(SecureStoreTest, WithoutAKeyringTheKeyStaysInAPrivateFile)
{
    keyring.locked = true;
    open().update({{"key", "value"}});
    EXPECT_FALSE(QFile::permissions(keyPath) & (QFile::ReadGroup | QFile::ReadOther));

    // The keyring is reachable again but has no secret for this store, so the key file must still
    // be used.
    keyring.locked = false;
    EXPECT_EQ(open().value("key"), "value");

    // A lost key file is told as such, not as a locked keyring.
    QFile::remove(keyPath);
    EXPECT_THAT([&] { open(); }, ThrowsMessage<Failure>(StrEq("startup.error.storeKeyFile")));
}

TEST_F(SecureStoreTest, AStoreSetAsideKeepsItsFileAndKeyUnderNamesOfTheirOwn)
{
    keyring.locked = true;
    open().update({{"key", "first"}});
    // Taken before setAside, because the second store reuses both original names.
    const QByteArray first = AtomicFile::read(path), firstKey = AtomicFile::read(keyPath);
    SecureStore::setAside(folder.path());
    open().update({{"key", "second"}});
    const QByteArray second = AtomicFile::read(path);
    // The first damaged name is taken by now, so this store must go to "damaged-2" and leave the
    // earlier one whole.
    SecureStore::setAside(folder.path());

    EXPECT_EQ(AtomicFile::read(folder.filePath("secure-store.damaged.bin")), first);
    EXPECT_EQ(AtomicFile::read(folder.filePath("secure-store.damaged.key")), firstKey);
    EXPECT_EQ(AtomicFile::read(folder.filePath("secure-store.damaged-2.bin")), second);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(open().value("key"), std::nullopt);
}

TEST_F(SecureStoreTest, NoTokenCopyLeft)
{
    keyring.locked = true;
    open().update({{"accessToken", "top-secret"}});
    // What a write killed before its rename leaves: whole copies of the file and of its key, under the writer's
    // names for them.
    QStringList copies;
    for (const QString &of : {path, keyPath}) {
        QTemporaryFile copy(of + ".XXXXXX");
        // The copy has to survive the end of this scope, as it would after a killed process.
        copy.setAutoRemove(false);
        ASSERT_TRUE(copy.open());
        copy.write(AtomicFile::read(of));
        copies.append(copy.fileName());
    }
    // Names that are not such copies stay.
    const QStringList others
        = {folder.filePath("secure-store.damaged.bin"), folder.filePath("secure-store.bin.1234567"),
           folder.filePath("secure-store.bin.old"), folder.filePath("other.bin.abcdef")};
    for (const QString &other : others)
        AtomicFile::write(other, "kept");

    EXPECT_EQ(open().value("accessToken"), "top-secret");
    for (const QString &copy : copies)
        EXPECT_FALSE(QFile::exists(copy)) << copy.toStdString();
    for (const QString &other : others)
        EXPECT_TRUE(QFile::exists(other)) << other.toStdString();
}

TEST_F(SecureStoreTest, ALockedKeyringLosesNothing)
{
    open().update({{"key", "value"}});
    const QTemporaryDir otherFolder;
    // Opening a store in another folder with the same keyring must not replace the secret that the
    // first store needs.
    const SecureStore other(otherFolder.path(), &keyring);

    keyring.locked = true;
    // A store already exists here, so a new key could not read it; opening has to fail instead of
    // falling back to a key file.
    EXPECT_THAT([&] { open(); }, ThrowsMessage<Failure>(StrEq("startup.error.storeKey")));
    keyring.locked = false;
    EXPECT_EQ(open().value("key"), "value");
}

TEST_F(SecureStoreTest, ADamagedFileIsReportedAndLeftAlone)
{
    SecureStore running = open();
    running.update({{"key", "value"}});
    const QByteArray sound = AtomicFile::read(path);
    QByteArray flipped = sound;
    // Inverts one byte and keeps the length, so only a check of the content can notice it.
    flipped.back() = char(~flipped.back());

    for (const QByteArray &damaged : {QByteArray(), sound.left(20), flipped, QByteArray(80, 'x')}) {
        AtomicFile::write(path, damaged);
        EXPECT_THAT([&] { open(); }, ThrowsMessage<Failure>(StrEq("startup.error.store")));
        // Writing now would replace the damaged file with a new one, so the update must refuse.
        EXPECT_THROW(running.update({{"key", "other"}}), Failure);
        // The values read last stand, and the log tells of the damage once, not at every read.
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        EXPECT_EQ(running.value("key"), "value");
        EXPECT_EQ(running.value("key"), "value");
        // Restored before the assertion below, which would leave the test and keep the handler
        // installed.
        qInstallMessageHandler(previous);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains("could not be read")) << warnings[0].toStdString();
        EXPECT_EQ(AtomicFile::read(path), damaged);
        // Mended, the file is read again, and a later damage is told anew.
        AtomicFile::write(path, sound);
        EXPECT_EQ(running.value("key"), "value");
    }
}

TEST_F(SecureStoreTest, AnUnreadableFileIsReportedAndLeftAlone)
{
    open().update({{"key", "value"}});
    const QByteArray sound = AtomicFile::read(path);
    QFile::setPermissions(path, QFile::WriteOwner);
    // Some users may read regardless of the permission bits, and then the case cannot be set up.
    if (QFile readable(path); readable.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the file system lets this user read anyway";

    EXPECT_THAT([&] { open(); }, ThrowsMessage<Failure>(StrEq("startup.error.store")));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(AtomicFile::read(path), sound);
}

TEST_F(SecureStoreTest, TwoRunningCopiesKeepEachOthersValues)
{
    // Both are open before either writes, so second's update must merge with the file as it is
    // now, not with what it read at the start, or "a" would be lost.
    SecureStore first = open();
    SecureStore second = open();
    first.update({{"a", "1"}});
    second.update({{"b", "2"}});
    EXPECT_EQ(open().value("a"), "1");
    EXPECT_EQ(first.value("b"), "2");
    second.update({{"a", std::nullopt}});
    EXPECT_EQ(first.value("a"), std::nullopt);
}
