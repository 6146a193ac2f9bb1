/*
 * Runs saving, listing and restoring under one shared busy flag; a request that arrives while it
 * is set is dropped without a signal. A save makes a temporary snapshot and hands it to the file
 * storage, whose callbacks end the operation; a listing does the same without a snapshot. A
 * restore runs inside the call and ends in a reload, or, if it fails once the screens are torn
 * down, goes through recover.
 */
#include "backup/DatabaseBackupController.h"

#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include <QDebug>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

const QString Invalid = u"backup.invalidDatabase"_s;

} // namespace

DatabaseBackupController::DatabaseBackupController(QObject *parent)
    : QObject(parent)
{
}

DatabaseBackupController::~DatabaseBackupController()
{
    // The storage goes quiet first, because its callbacks capture this object; only then is the
    // snapshot removed that a pending save might still read.
    m_files.dispose();
    DatabaseBackupService::removeSnapshot(m_snapshot);
}

void DatabaseBackupController::saveBackup()
{
    if (m_busy)
        return;
    setBusy(true);
    try {
        m_snapshot = DatabaseBackupService(DbTransaction::getInstance()).createSnapshot();
    } catch (const std::exception &error) {
        qDebug().noquote() << "[DatabaseBackup] snapshot failed:" << DatabaseBackupService::faultOf(error);
        finish();
        Q_EMIT message(I18n::t(u"backup.saveError"_s));
        return;
    }
    m_files.saveSnapshot(
        m_snapshot,
        [this](const QString &file) {
            finish();
            const QString path = I18n::path(DatabaseBackupFiles::savedLocation(file));
            Q_EMIT message(I18n::format(u"backup.saved"_s, {{u"path"_s, path}}));
        },
        [this](const QString &text) {
            finish();
            Q_EMIT message(text);
        });
}

void DatabaseBackupController::browseBackups()
{
    if (m_busy)
        return;
    setBusy(true);
    m_files.listBackups(
        [this](const QList<BackupEntry> &entries, const QString &folder) {
            finish();
            if (entries.isEmpty()) {
                Q_EMIT message(I18n::t(u"backup.notFound"_s));
                return;
            }
            QVariantList values;
            for (const BackupEntry &entry : entries)
                values.append(QVariant::fromValue(entry));
            Q_EMIT backupsListed(values, QDir::toNativeSeparators(folder));
        },
        [this](const QString &text) {
            finish();
            Q_EMIT message(text);
        });
}

void DatabaseBackupController::restoreBackup(const QString &file)
{
    if (m_busy)
        return;
    setBusy(true);
    bool tornDown = false;
    try {
        DatabaseBackupService service(DbTransaction::getInstance());
        service.setStepHook(m_hook);
        service.restore(file, [&] {
            tornDown = true;
            setReloading(true);
            Q_EMIT teardownRequested();
        });
    } catch (const std::exception &error) {
        const QString cause = QString::fromUtf8(error.what());
        qDebug().noquote() << "[DatabaseBackup] restore failed:" << DatabaseBackupService::faultOf(error);
        // Before the teardown the screens still stand, so a failure needs only the message. After
        // it recover must succeed first; if it does not, the recovery view takes over and busy
        // stays set.
        if (tornDown && !recover())
            return;
        finish();
        Q_EMIT message(I18n::t(cause == Invalid ? Invalid : u"backup.restoreError"_s));
        return;
    }
    reload();
    Q_EMIT message(I18n::t(u"backup.restored"_s));
}

bool DatabaseBackupController::recover()
{
    try {
        DatabaseBackupService::reopenShared();
    } catch (const std::exception &error) {
        qDebug().noquote() << "[DatabaseBackup] recovery failed:" << DatabaseBackupService::faultOf(error);
        // Both flags hold while the database cannot be reopened, which keeps the other operations
        // out. recover itself does not test busy, so the retry gets through.
        setBusy(true);
        setReloading(true);
        Q_EMIT recoveryNeeded();
        return false;
    }
    reload();
    return true;
}

void DatabaseBackupController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void DatabaseBackupController::setReloading(bool reloading)
{
    if (m_reloading == reloading)
        return;
    m_reloading = reloading;
    Q_EMIT reloadingChanged();
}

void DatabaseBackupController::finish()
{
    // An operation without a snapshot passes an empty path here. Clearing the member keeps the
    // destructor from asking for the same file again.
    DatabaseBackupService::removeSnapshot(m_snapshot);
    m_snapshot.clear();
    setBusy(false);
}

void DatabaseBackupController::reload()
{
    // The state of the replaced database must go before the signal, since the screens are built
    // anew on it; the flags drop first too, so those screens find the controller idle.
    PubValue::resetProjectState();
    setBusy(false);
    setReloading(false);
    Q_EMIT reloadRequested();
}
