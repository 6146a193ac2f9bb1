#include "app/Startup.h"
#include "app/AndroidStartupWindow.h"
#include "app/SeedDatabase.h"
#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using testing::StrEq;
using testing::ThrowsMessage;

namespace {

struct SeedTest : testing::Test
{
    // A small but real database, standing for the one that ships.
    QString makeSeed()
    {
        const QString path = folder.filePath("seed.db");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "seed");
            database.setDatabaseName(path);
            database.open();
            QSqlQuery(database).exec("CREATE TABLE Settings (id INTEGER PRIMARY KEY, unit TEXT)");
            QSqlQuery(database).exec("INSERT INTO Settings (unit) VALUES ('CM')");
        }
        QSqlDatabase::removeDatabase("seed");
        return path;
    }

    QTemporaryDir folder;
    QString live = folder.filePath("storage/Tavrin/db/tavrin.db");
};

} // namespace

TEST(Startup, WindowIsAPhoneThatFitsTheScreen)
{
    const std::pair<QSize, QSize> cases[] = {
        {{1920, 1080}, {480, 840}}, {{1280, 900}, {463, 810}}, {{800, 600}, {309, 540}},
        {{400, 1000}, {380, 665}},  {{}, {480, 840}},
    };
    for (const auto &[available, expected] : cases)
        EXPECT_EQ(Startup::initialWindowSize(available), expected) << available.width() << "x" << available.height();
}

TEST(AndroidStartupWindow, IsReadyOnTheThirdStillFrameAfter200Ms)
{
    AndroidStartupWindow window;
    const QSize size(1080, 2200);
    // Too early, a size of 0, a new size or a moment away each start the count again.
    EXPECT_FALSE(window.isReady(size, 0, true));
    EXPECT_FALSE(window.isReady(size, 16, true));
    EXPECT_FALSE(window.isReady(size, 199, true));
    EXPECT_TRUE(window.isReady(size, 200, true));

    const struct
    {
        QSize size;
        bool active;
    } interruptions[] = {{{0, 2200}, true}, {{1080, 2100}, true}, {size, false}};
    for (const auto &[other, active] : interruptions) {
        AndroidStartupWindow settling;
        settling.isReady(size, 0, true);
        settling.isReady(size, 100, true);
        settling.isReady(other, 150, active);
        EXPECT_FALSE(settling.isReady(size, 300, true)) << other.width() << " " << active;
        EXPECT_FALSE(settling.isReady(size, 400, true));
        EXPECT_FALSE(settling.isReady(size, 499, true));
        EXPECT_TRUE(settling.isReady(size, 500, true));
    }

    AndroidStartupWindow resized;
    resized.isReady(size, 0, true);
    resized.isReady(size, 300, true);
    resized.invalidate();
    EXPECT_FALSE(resized.isReady(size, 400, true));
}

TEST_F(SeedTest, FirstStartCopiesTheSeedAndLaterStartsKeepTheirData)
{
    const QString seed = makeSeed();
    QStringList calls;
    const auto recover = [&](const QString &path) {
        calls << path;
        EXPECT_FALSE(QFile::exists(path) && calls.size() == 1) << "the roll-back comes before the copy";
    };
    SeedDatabase::prepare(live, seed, recover);
    EXPECT_EQ(AtomicFile::read(live), AtomicFile::read(seed));
    EXPECT_NO_THROW(SeedDatabase::check(live));

    AtomicFile::write(live, "the user's own data");
    SeedDatabase::prepare(live, seed, recover);
    EXPECT_EQ(AtomicFile::read(live), "the user's own data");
    EXPECT_EQ(calls, QStringList({live, live}));
    // Nothing but the database is left in its folder: the copy went through a temporary file.
    EXPECT_EQ(QDir(QFileInfo(live).path()).entryList(QDir::Files), QStringList{"tavrin.db"});
}

TEST_F(SeedTest, ARollBackThatFailsForItsOwnCauseIsToldAsTheRecoveryError)
{
    // The roll-back's own messages are for the log; on a disk with room that may be written, the user reads that the
    // previous database could not be put back, and the live file stays as it was.
    const QString seed = makeSeed();
    AtomicFile::write(live, "the user's own data");
    for (const char *cause :
         {"Invalid restore marker", "backup.invalidDatabase", "/data/restore-state.json: garbage"}) {
        SCOPED_TRACE(cause);
        EXPECT_THAT([&] { SeedDatabase::prepare(live, seed, [&](const QString &) { throw Failure(cause); }); },
                    testing::ThrowsMessage<Failure>("backup.recoveryError"));
        EXPECT_EQ(AtomicFile::read(live), "the user's own data");
    }
}

// A failure that names its cause is told by it, though the disk shows room and the right to write.
TEST_F(SeedTest, ARollBackThatFailsForANamedCauseIsToldByThatCause)
{
    const QString seed = makeSeed();
    AtomicFile::write(live, "the user's own data");
    for (const auto &[cause, told] : {std::pair{Failure::Cause::NoSpace, "startup.error.noSpace"},
                                      {Failure::Cause::ReadOnly, "startup.error.readOnly"},
                                      {Failure::Cause::Device, "backup.recoveryError"},
                                      {Failure::Cause::Unknown, "backup.recoveryError"}}) {
        SCOPED_TRACE(told);
        const auto refused = [cause](const QString &) {
            throw Failure(QStringLiteral("disk"), QStringLiteral("FileError"), 5, cause);
        };
        EXPECT_THAT([&] { SeedDatabase::prepare(live, seed, refused); }, ThrowsMessage<Failure>(StrEq(told)));
        EXPECT_EQ(AtomicFile::read(live), "the user's own data");
    }
}

TEST_F(SeedTest, AMissingSeedLeavesNoLiveFile)
{
    EXPECT_THAT([&] { SeedDatabase::prepare(live, folder.filePath("nothing.db")); },
                ThrowsMessage<Failure>(StrEq("startup.error.database")));
    EXPECT_FALSE(QFile::exists(live));
}

TEST_F(SeedTest, OnlyAWholeDatabaseCanBeOpened)
{
    // A missing file must not be created empty by the check.
    EXPECT_THAT([&] { SeedDatabase::check(live); }, ThrowsMessage<Failure>(StrEq("startup.error.database")));
    EXPECT_FALSE(QFile::exists(live));

    const QByteArray seed = AtomicFile::read(makeSeed());
    for (const QByteArray &damaged : {QByteArray("not a database at all"), seed.left(seed.size() / 2),
                                      QByteArray(seed).replace(100, 400, QByteArray(400, '\xff'))}) {
        AtomicFile::write(live, damaged);
        EXPECT_THAT([&] { SeedDatabase::check(live); }, ThrowsMessage<Failure>(StrEq("startup.error.databaseDamaged")));
    }
}
