/*
 * Checks where backups are saved and under which names, which files a listing finds, and what is
 * told when storage fails. The fixture's helpers turn the callbacks into a return value and fail
 * the test if the error callback runs. The phone tests make a device of their own, and the one
 * about access has to wait, as the answer comes after the settings close. The language is shared
 * by the whole program, so it is put back after a change.
 */
#include "BackupFixture.h"
#include "support/LogLines.h"

#include "backup/DatabaseBackupFiles.h"
#include "core/AtomicFile.h"
#include "localization/I18n.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

using testing::ElementsAre;
using testing::IsEmpty;
using namespace Qt::StringLiterals;

namespace {

struct DatabaseBackupFilesTest : BackupFixture
{
    // Runs even when an assertion ends a test early, so the language can't leak into later tests.
    ~DatabaseBackupFilesTest() override { I18n::setLocale("fa"); }

    // The callbacks write to locals, so saveSnapshot has to answer before it returns, as it does
    // on the fixture's device; list() rests on the same rule. An empty path means that no backup
    // was saved.
    QString save(const QString &snapshot, const QDateTime &at)
    {
        QString saved;
        files.saveSnapshot(
            snapshot, [&](const QString &file) { saved = file; }, [&](const QString &text) { ADD_FAILURE() << text; },
            at);
        return saved;
    }

    QList<BackupEntry> list()
    {
        QList<BackupEntry> entries;
        files.listBackups(
            [&](const QList<BackupEntry> &found, const QString &folder) {
                entries = found;
                EXPECT_EQ(folder, DatabaseBackupFiles::databaseFolder());
            },
            [&](const QString &text) { ADD_FAILURE() << text; });
        return entries;
    }

    QStringList paths()
    {
        QStringList paths;
        for (const BackupEntry &entry : list())
            paths << entry.path;
        return paths;
    }

    // Writes a file of one byte; modified is in milliseconds since 1970, and 0 leaves the time as
    // written. A failed assertion ends this helper but not the test that called it.
    void place(const QString &path, qint64 modified = 0)
    {
        const QString file = QDir(DatabaseBackupFiles::databaseFolder()).filePath(path);
        AtomicFile::write(file, "x");
        if (modified) {
            QFile handle(file);
            ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                handle.setFileTime(QDateTime::fromMSecsSinceEpoch(modified), QFileDevice::FileModificationTime));
        }
    }

    DatabaseBackupFiles files;
    const QDateTime at{QDate(2024, 12, 20), QTime(14, 5)};
};

} // namespace

TEST_F(DatabaseBackupFilesTest, TheDatedFolderFollowsTheCalendarOfTheLanguage)
{
    I18n::setLocale("fa");
    // 20 December 2024 is 30 Azar 1403; the digits are Latin in both languages.
    EXPECT_EQ(DatabaseBackupFiles::dateFolder(at), "1403-09-30_14-05");
    I18n::setLocale("en");
    EXPECT_EQ(DatabaseBackupFiles::dateFolder(at), "2024-12-20_14-05");
}

TEST_F(DatabaseBackupFilesTest, BackupsOfOneMinuteGetFreeNamesInOneFolderAndNoneIsReplaced)
{
    I18n::setLocale("en");
    const QString folder = QDir(device.platform().documentsFolder()).filePath("Tavrin/database/2024-12-20_14-05");

    EXPECT_EQ(save(live, at), folder + "/tavrin.db");
    EXPECT_EQ(save(oldFile, at), folder + "/tavrin (2).db");
    EXPECT_EQ(save(live, at), folder + "/tavrin (3).db");

    EXPECT_EQ(AtomicFile::read(folder + "/tavrin.db"), AtomicFile::read(live));
    EXPECT_EQ(AtomicFile::read(folder + "/tavrin (2).db"), AtomicFile::read(oldFile));
    // A space sorts before a full stop, which puts "tavrin (2).db" ahead of "tavrin.db". Hidden
    // files are asked for too, so a leftover one would show.
    EXPECT_THAT(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                ElementsAre("tavrin (2).db", "tavrin (3).db", "tavrin.db"));
    EXPECT_EQ(DatabaseBackupFiles::savedLocation(folder + "/tavrin.db"),
              QDir::toNativeSeparators(folder + "/tavrin.db"));
}

TEST_F(DatabaseBackupFilesTest, AMissingSnapshotIsReportedAsAStorageError)
{
    QString error;
    files.saveSnapshot(
        outside.filePath("gone.db"), [](const QString &) { ADD_FAILURE(); }, [&](const QString &text) { error = text; },
        at);
    EXPECT_EQ(error, I18n::t("backup.storageError"));
    EXPECT_FALSE(QFileInfo::exists(DatabaseBackupFiles::databaseFolder()));
}

TEST_F(DatabaseBackupFilesTest, TheListHoldsDatabaseFilesDownToFiveFoldersNewestFirst)
{
    // No backups' folder exists yet, and that counts as an empty list, not an error.
    EXPECT_THAT(list(), IsEmpty());

    // The times give an order that neither the names nor the order of writing would give. Five
    // folders down is still listed; the sixth, f, is not.
    place("old/tavrin.db", 1'000'000);
    place("x.SQLITE3", 3'000'000);
    place("a/b/c/d/e/deep.sqlite", 2'000'000);
    for (const char *skipped : {"tavrin.db-journal", "tavrin.db.bak", "tavrin.db.partial", "a/b/c/d/e/f/deeper.db"})
        place(skipped);
    // If links were followed, old/tavrin.db would turn up a second time as linked/tavrin.db.
    QFile::link(QDir(DatabaseBackupFiles::databaseFolder()).filePath("old"),
                QDir(DatabaseBackupFiles::databaseFolder()).filePath("linked"));

    EXPECT_THAT(paths(), ElementsAre("x.SQLITE3", "a/b/c/d/e/deep.sqlite", "old/tavrin.db"));
    const BackupEntry newest = list().first();
    EXPECT_EQ(newest.file, QDir(DatabaseBackupFiles::databaseFolder()).filePath("x.SQLITE3"));
    EXPECT_EQ(newest.modified, 3'000'000);
    EXPECT_EQ(newest.size, 1);
}

TEST_F(DatabaseBackupFilesTest, TheListStopsAtAThousandEntries)
{
    // Writes many/0000.db to many/1000.db, one more than the limit.
    for (int n = 0; n < 1001; ++n)
        place(QString("many/%1.db").arg(n, 4, 10, QChar('0')));
    EXPECT_EQ(list().size(), DatabaseBackupFiles::MaximumEntries);
}

TEST_F(DatabaseBackupFilesTest, AnUnreadableDocumentsFolderIsAStorageError)
{
    // The documents folder itself goes: a missing backups' folder alone would give an empty list.
    QDir(device.platform().documentsFolder()).removeRecursively();
    QString error;
    files.listBackups([](const QList<BackupEntry> &, const QString &) { ADD_FAILURE(); },
                      [&](const QString &text) { error = text; });
    EXPECT_EQ(error, I18n::t("backup.storageError"));
}

TEST(DatabaseBackupFilesOnPhones, AnIPhoneBackupIsToldByItsPlaceInTheFilesApplication)
{
    const TestDevice phone("ios");
    I18n::setLocale("en");
    const QString file = DatabaseBackupFiles::databaseFolder() + "/2024-12-20_14-05/tavrin.db";
    EXPECT_TRUE(file.startsWith(phone.platform().documentsFolder() + "/Tavrin/database/"));
    EXPECT_EQ(DatabaseBackupFiles::savedLocation(file),
              "Files > On My iPhone / iPad > Tavrin / Tavrin/database/2024-12-20_14-05/tavrin.db");
    I18n::setLocale("fa");
}

TEST(DatabaseBackupFilesOnPhones, AnAndroidListingChecksThatTheFolderCanBeWrittenAndLeavesNothing)
{
    const TestDevice phone("android-web");
    // Starts with one blank entry, so that an empty list at the end proves the callback ran.
    QList<BackupEntry> entries{{}};
    DatabaseBackupFiles().listBackups([&](const QList<BackupEntry> &found, const QString &) { entries = found; },
                                      [](const QString &text) { ADD_FAILURE() << text; });
    EXPECT_THAT(entries, IsEmpty());
    EXPECT_TRUE(QFileInfo(DatabaseBackupFiles::databaseFolder()).isDir());
    EXPECT_THAT(
        QDir(DatabaseBackupFiles::databaseFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        IsEmpty());
}

TEST(DatabaseBackupStorage, AndroidAsksForAccessBeforeListingOrSaving)
{
    TestDevice phone(u"android-web"_s);
    SimulatedPlatform &platform = phone.phone();
    const QString folder = DatabaseBackupFiles::exportDirectory();
    // Shared storage refuses until the user grants all-files access.
    AtomicFile::write(folder, "blocked");
    const QString snapshot = QDir(phone.platform().cacheFolder()).filePath(u"snapshot.db"_s);
    AtomicFile::write(snapshot, "SQLite format 3");

    DatabaseBackupFiles files;
    QStringList answers;
    files.listBackups(
        [&](const QList<BackupEntry> &entries, const QString &) { answers << u"listed %1"_s.arg(entries.size()); },
        [&](const QString &text) { answers << text; });
    ASSERT_EQ(platform.openedSettings.size(), 1);
    EXPECT_TRUE(answers.isEmpty());
    // Removing the blocking file plays the user's grant, and settingsClosed() the return to the
    // program; the answer may come later, through the event loop.
    QFile::remove(folder);
    platform.settingsClosed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 2000));
    EXPECT_EQ(answers, QStringList{u"listed 0"_s});

    // The listing has made a real folder here, which must go before a file can block the path
    // again. This time the block stays when the settings close, so the save ends in a refusal.
    QDir(folder).removeRecursively();
    AtomicFile::write(folder, "blocked");
    files.saveSnapshot(
        snapshot, [&](const QString &file) { answers << AtomicFile::read(file); },
        [&](const QString &text) { answers << text; });
    ASSERT_EQ(platform.openedSettings.size(), 2);
    platform.settingsClosed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 2000));
    EXPECT_EQ(answers.value(1), I18n::t(u"backup.permissionDenied"_s)) << "still refused and no grant";
}

TEST_F(DatabaseBackupFilesTest, AFailedSaveWritesNoPathInTheLog)
{
    // A file where the backups' folder belongs: neither the dated folder nor the backup can be made.
    AtomicFile::write(DatabaseBackupFiles::databaseFolder(), "x");
    QString error;
    QStringList logged;
    {
        const LogLines log;
        files.saveSnapshot(
            live, [](const QString &) { ADD_FAILURE(); }, [&](const QString &text) { error = text; }, at);
        // Copied out while the collector still lives, as it goes at the end of this block.
        logged = log.lines();
    }

    EXPECT_EQ(error, I18n::t("backup.storageError"));
    // Without a line in the log the loop below would check nothing and pass.
    ASSERT_FALSE(logged.isEmpty());
    const QString documents = QFileInfo(device.platform().documentsFolder()).absoluteFilePath();
    for (const QString &line : std::as_const(logged)) {
        EXPECT_FALSE(line.contains(documents)) << line.toStdString();
        EXPECT_FALSE(line.contains("Tavrin/database")) << line.toStdString();
    }
}
