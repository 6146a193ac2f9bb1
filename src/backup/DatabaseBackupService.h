#pragma once

#include <QString>
#include <exception>
#include <functional>

class DbTransaction;

// Checks, snapshots and restores the database file beside the live one. A restore survives a crash at any point: a
// marker beside the live file names the copy of the previous content, and the next start puts that copy back before
// the file is opened. Every failure throws Failure; a service is made for one operation.
class DatabaseBackupService
{
public:
    // The points of a restore that have been passed, in order, and of the roll-back after a failed step.
    enum class Step {
        Validated,
        PreviousSaved,
        MarkerWritten,
        LiveClosed,
        LiveReplaced,
        Reopened,
        MarkerRemoved,
        RollbackPreviousPutBack,
        RollbackReopened,
    };
    using StepHook = std::function<void(Step)>;

    static inline const QString MarkerName = QStringLiteral("restore-state.json");
    static inline const QString PreviousName = QStringLiteral("restore-previous.db");

    explicit DatabaseBackupService(DbTransaction &database);

    // Throws "backup.invalidDatabase" unless the file is a readable, intact database with the program's tables;
    // file-system errors while its header is read pass through.
    static void validate(const QString &file);

    // A checked copy of the database in a folder of its own; removeSnapshot disposes of both.
    QString createSnapshot();
    static void removeSnapshot(const QString &snapshot);

    // Replaces the live file with a copy of the backup and returns the shared instance opened on it. beforeReplace
    // runs once the backup has been checked and before anything beside the live file changes. On a failure after
    // that, the previous content is put back and the shared instance reopened on it before the error goes up; when
    // that fails too, the marker stays for restorePending and recoverInterruptedRestore.
    DbTransaction &restore(const QString &file, const std::function<void()> &beforeReplace = {});

    // Start-up calls this before it seeds or opens the live file: an interrupted restore is rolled back. When that
    // cannot be done it throws "Invalid restore marker" for a marker too large or naming other files, the parse error
    // of one that is no JSON, "backup.invalidDatabase" for a previous copy that fails the check, or the file
    // system's error; the marker then stays and the live file must stay unopened.
    static void recoverInterruptedRestore(const QString &liveFile);
    // True while a restore of the live file is unfinished: work done on the file now would be undone at the next
    // start.
    static bool restorePending(const QString &liveFile);
    // After a failed restore: the shared instance, open on its file with no restore pending, replaying one first when
    // needed. Throws "backup.recoveryError".
    static DbTransaction &reopenShared();

    // A fault as the log tells it: its kind and number, never its message, which may hold the paths of the user's
    // files.
    static QString faultOf(const std::exception &error);

    // Called as each step is passed, so that a test can stop or break the restore there.
    void setStepHook(StepHook hook) { m_hook = std::move(hook); }

private:
    void passed(Step step) const;
    void rollBack(const QString &live, const QString &previous);

    DbTransaction *m_database;
    StepHook m_hook;
};
