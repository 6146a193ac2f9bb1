#pragma once

#include "backup/DatabaseBackupFiles.h"
#include "backup/DatabaseBackupService.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Carries out what the backup sheet asks for, one operation at a time, and tells the shell what to show. A restore
// replaces the database under every screen, so the shell tears them down on teardownRequested and builds them again,
// as at start-up, on reloadRequested.
class DatabaseBackupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns the backups")
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool reloading READ isReloading NOTIFY reloadingChanged)

public:
    explicit DatabaseBackupController(QObject *parent = nullptr);
    ~DatabaseBackupController() override;

    // A backup, listing or restore is under way, or the recovery view shows.
    bool isBusy() const { return m_busy; }
    // From the teardown until the screens are built again, and while the recovery view shows.
    bool isReloading() const { return m_reloading; }

    Q_INVOKABLE void saveBackup();
    Q_INVOKABLE void browseBackups();
    Q_INVOKABLE void restoreBackup(const QString &file);
    // After a restore failed with the screens gone: reopens whatever database can be opened and has the screens built
    // again. False when none can, after recoveryNeeded; the recovery view's retry calls this again.
    Q_INVOKABLE bool recover();

    void setStepHook(DatabaseBackupService::StepHook hook) { m_hook = std::move(hook); }

Q_SIGNALS:
    void busyChanged();
    void reloadingChanged();
    // A text for the toast.
    void message(const QString &text);
    // BackupEntry values, newest first, and the native path of the backup folder.
    void backupsListed(const QVariantList &entries, const QString &folder);
    // The screens must be gone when this returns, before the live file changes.
    void teardownRequested();
    // The project and result on show are forgotten: build the screens as at start-up.
    void reloadRequested();
    // Show the "backup.recoveryError" text with a "backup.retry" button that calls recover().
    void recoveryNeeded();

private:
    void setBusy(bool busy);
    void setReloading(bool reloading);
    void finish();
    void reload();

    DatabaseBackupFiles m_files;
    DatabaseBackupService::StepHook m_hook;
    QString m_snapshot;
    bool m_busy = false;
    bool m_reloading = false;
};
