#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>

class QTimer;

// Puts a finished file where the user can reach it: saved into the product folder of the documents without
// replacing anything, or handed to the share sheet from a folder of its own. Each owner keeps one instance; a request
// while another waits is ignored, and each accepted one answers through exactly one callback.
class ExportFileActions
{
public:
    struct Kind
    {
        QString extension; // without the dot, lower case
        QString mime;
        QString shareFolder;
        QString saveTitleKey;
        QString saveErrorKey;
        QString permissionDeniedKey;
        bool chooseOnDesktop = true;
    };

    // The saved file, or "" when the user cancelled the save dialog.
    using Completed = std::function<void(const QString &file)>;
    // A text for the user.
    using Failed = std::function<void(const QString &text)>;

    explicit ExportFileActions(Kind kind);
    virtual ~ExportFileActions();

    const Kind &kind() const { return m_kind; }

    void save(const QByteArray &data, const QString &fileName, Completed onComplete, Failed onError);
    // Runs an action that needs shared storage, on the same permission road as a save; it throws Failure when the
    // storage cannot be reached and otherwise gives the file to complete with. The permission is asked through
    // permissionPath in the export folder.
    using StorageAction = std::function<QString()>;
    void accessStorage(StorageAction action, const QString &permissionPath, Completed onComplete, Failed onError);
    // True when the share sheet opened. The copy it is handed lives in a folder of its own under the application's
    // storage until the next share of the kind, and none is made where there is no sheet.
    bool share(const QByteArray &data, const QString &fileName);
    bool isPending() const { return bool(m_onComplete); }
    bool isDisposed() const { return m_disposed; }
    // Afterwards no callback runs and every request is refused.
    void dispose();

    // The documents folder itself on iOS, its product folder elsewhere.
    virtual QString exportDirectory() const;

    // A file name for a project: characters that no file system takes become "-", "Tavrin" for nothing left.
    static QString projectFileName(const QString &projectName, const QString &extension);
    // The name in the folder, or "name (2).ext", "name (3).ext"... when it is taken; subfolders stay as they are.
    static QString freeName(const QString &folder, const QString &fileName, const QString &extension);
    // Whole or not at all: written under a temporary name and renamed, so a failure leaves any older file as it was.
    // Never replaces a file. Throws Failure.
    virtual void writeFile(const QString &file, const QByteArray &data) const;
    // The same, but in place of a file of that name, which keeps its old content until the new one is whole. Only
    // for a file that the user chose and agreed to replace.
    static void replaceFile(const QString &file, const QByteArray &data);

    static QString savedLocation(const QString &file);
    static QString savedFolderLocation(const QString &file);
    static bool openSavedFolder(const QString &file);

private:
    // The share sheet has gone, or never came: the window takes the front again.
    static void recoverShare();
    // Every earlier copy of this kind, each in its own folder under root.
    static void removeShareCopies(const QString &root);
    void saveThroughDialog();
    // Writes the pending data and finishes with the file or the kind's failure text.
    void saveTo(const QString &target, bool replace);
    // One attempt at the export folder; true when it saved and finished.
    bool trySave();
    // The road on Android after a refused write; each step answers whether the operation now waits.
    bool requestStorage();
    void requestNativeStoragePermission();
    bool requestAllFilesStorage();
    bool requestRuntimeStoragePermission();
    void storageGranted();
    void scheduleRetry();
    void retrySave();
    // The file through which the runtime's permission is asked.
    QString createStoragePermissionFile() const;
    void startTimer(int ms, std::function<void()> action);
    void stopListening();
    void finish(const QString &file, const QString &error);
    QString failureText() const;
    QString deniedText() const;

    Kind m_kind;
    QByteArray m_data;
    QString m_fileName;
    Completed m_onComplete;
    Failed m_onError;
    StorageAction m_action;
    bool m_disposed = false;
    // Answers that arrive after the instance is gone find this false.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Each listener holds the number it was made with; a later number silences it.
    quint64 m_dialogRequest = 0;
    quint64 m_nativeRequest = 0;
    quint64 m_settingsRequest = 0;
    quint64 m_fileAccessRequest = 0;
    quint64 m_counter = 0;
    QMetaObject::Connection m_activation;
    bool m_deactivated = false;
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_timerAction;
    static inline quint32 s_shareSequence = 0;
};
