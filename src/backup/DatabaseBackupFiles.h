#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>

// One backup found in the backup folder.
struct BackupEntry
{
    Q_GADGET
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(qint64 modified MEMBER modified)
    Q_PROPERTY(qint64 size MEMBER size)

public:
    QString file;
    // Relative to the backup folder, with "/" between segments.
    QString path;
    // Milliseconds since 1970.
    qint64 modified = 0;
    qint64 size = 0;

    bool operator==(const BackupEntry &) const = default;
};

// The backup folder in the user's documents: saves a snapshot as a new backup there, never replacing one, and lists
// the backups. Results and errors arrive through the callbacks, exactly one for each accepted call; an error is a text
// for the user.
class DatabaseBackupFiles
{
public:
    using Saved = std::function<void(const QString &file)>;
    using Listed = std::function<void(const QList<BackupEntry> &entries, const QString &folder)>;
    using Failed = std::function<void(const QString &text)>;

    static constexpr int MaximumEntries = 1000;
    static constexpr int MaximumDepth = 5;

    // "1403-09-30_14-05" in Persian, "2024-12-20_14-05" otherwise.
    static QString dateFolder(const QDateTime &date);

    // The product folder of the documents folder, on every platform.
    static QString exportDirectory();
    static QString databaseFolder();
    // Where the user finds a backup.
    static QString savedLocation(const QString &file);

    // As "database/<dateFolder(at)>/tavrin.db", or "tavrin (2).db" and so on when that is taken.
    void saveSnapshot(const QString &snapshot, const Saved &onComplete, const Failed &onError,
                      const QDateTime &at = QDateTime::currentDateTime());
    // Newest first, at most MaximumEntries, from folders down to MaximumDepth below the backup folder.
    void listBackups(const Listed &onComplete, const Failed &onError);

    // Afterwards every call is ignored and no callback runs.
    void dispose();

    DatabaseBackupFiles();
    ~DatabaseBackupFiles();

private:
    class Storage;
    // Walks the platform's permission road when the folder refuses.
    std::unique_ptr<Storage> m_storage;
    QList<BackupEntry> m_listed;
};

Q_DECLARE_METATYPE(BackupEntry)
