#pragma once

#include "platform/DocumentPickerExtension.h"
#include "platform/Host.h"
#include "platform/MediaDevices.h"
#include "platform/PushService.h"

#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QJSEngine;
class QQmlEngine;
class SecureStore;
class SmsRetriever;

// The phone's own window-insets extension. It says "windowSynchronized" once the system has applied the window's
// insets; other codes may come and mean nothing to us.
class WindowInsetsExtension : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // True when it has started; throws std::runtime_error when the system refused it.
    virtual bool start() = 0;

Q_SIGNALS:
    void status(const QString &code);
};

// The store edition, as the service knows it. Desktops count as Web.
enum class EditionCode { Web = 1, Bazaar = 2, IOS = 3, Myket = 103 };

// Answers every question about the device. One exists at a time; a facility that the device lacks is null or false.
class Platform : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
    Q_PROPERTY(bool isAndroid READ isAndroid CONSTANT)
    Q_PROPERTY(bool isIOS READ isIOS CONSTANT)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(bool suspended READ isSuspended NOTIFY suspendedChanged)
    Q_PROPERTY(int safeAreaTop READ safeAreaTop NOTIFY safeAreaChanged)
    Q_PROPERTY(int safeAreaBottom READ safeAreaBottom CONSTANT)
    Q_PROPERTY(QRectF keyboardRect READ keyboardRect NOTIFY keyboardRectChanged)
    Q_PROPERTY(QRectF viewport READ viewport NOTIFY viewportChanged)

public:
    enum class Kind { Desktop, Android, IOS };

    struct Cutout
    {
        double topInset = 0;
        bool affectsView = false;
    };

    // By a name that TAVRIN_PLATFORM may hold; the empty name is the desktop. Null for an unknown name.
    static std::unique_ptr<Platform> fromName(const QString &name, Host host);
    static Platform &instance();
    static Platform *create(QQmlEngine *, QJSEngine *);
    ~Platform() override;

    bool isDesktop() const { return m_kind == Kind::Desktop; }
    bool isAndroid() const { return m_kind == Kind::Android; }
    bool isIOS() const { return m_kind == Kind::IOS; }
    EditionCode edition() const { return m_edition; }
    // The build's descriptor names the Myket store, even where a second store gave the edition.
    bool isMyket() const { return m_myket; }
    virtual QString deviceId() const = 0;
    virtual QString deviceModel() const = 0;

    const Host &host() const { return m_host; }
    QString storageFolder() const { return m_host.storageFolder; }
    QString documentsFolder() const { return m_host.documentsFolder; }
    QString cacheFolder() const { return m_host.cacheFolder; }
    QString desktopFolder() const { return m_host.desktopFolder; }
    // Windows gives us no photo library: the editor's gallery is the photo that the user puts on the desktop.
    bool takesDesktopPhoto() const { return operatingSystem().contains(u"Windows"); }
    // Opened on first use, which throws when the store is damaged or locked.
    SecureStore &secureStore();
    // Removes every key. A store that cannot be opened is set aside, never deleted, and an empty one takes its
    // place. Throws Failure when the new store cannot be written.
    void resetSecureStore();

    // Milliseconds since the program started.
    static qint64 sinceStart();

    // False while the window is minimised or hidden. Whoever owns the window reports it.
    bool isActive() const { return m_active; }
    void setActive(bool active);
    // Away after the first screen showed, with no share sheet or file picker of ours in front: the program's own
    // timers and animations (a toast's hold, the tour's poll) wait until it is back. Whoever owns the window says so.
    bool isSuspended() const { return m_suspended; }
    void setSuspended(bool suspended)
    {
        if (std::exchange(m_suspended, suspended) != suspended)
            Q_EMIT suspendedChanged(suspended);
    }

    // In scene units.
    int safeAreaTop() const;
    int safeAreaBottom() const { return 0; }
    // The viewport's height in device pixels over the stage's height: the pixels of one scene unit, which the
    // system's insets may be given in. Whoever scales the scene reports it.
    void setViewportRatio(double ratio);
    // In window coordinates; empty while there is no soft keyboard.
    virtual QRectF keyboardRect() const { return {}; }
    // Where the scene is drawn, in window coordinates; empty until whoever scales the scene reports it. A scene larger
    // than the window is drawn smaller, and a panned one starts above the window.
    QRectF viewport() const { return m_viewport; }
    void setViewport(const QRectF &viewport);
    // A large screen, where phone rules do not apply.
    virtual bool isTablet() const { return false; }
    // Null where the device has none.
    virtual WindowInsetsExtension *windowInsets() { return nullptr; }

    // True too when the device cannot tell.
    virtual bool isReachable() const { return true; }
    virtual bool openUrl(const QUrl &url) = 0;
    // Android's view request for a document, "vnd.android.document/directory" for a folder; false where it did not
    // start.
    virtual bool viewDocument(const QUrl &uri, const QString &type)
    {
        Q_UNUSED(uri);
        Q_UNUSED(type);
        return false;
    }
    // Android's grants for shared storage. A question that the device cannot answer throws Failure.
    enum class Grant { Granted, Denied, Undecided };
    enum class SettingsPage { AppAllFilesAccess, AllFilesAccess };
    // The native extension that asks for permissions and opens settings pages; false where there is none.
    virtual bool hasPermissionExtension() const { return false; }
    // Whether the application may manage all files of shared storage.
    virtual bool holdsAllFilesAccess() const { return false; }
    virtual Grant nativePermission(const QString &name) const
    {
        Q_UNUSED(name);
        return Grant::Undecided;
    }
    // False when the request was not made; otherwise the answer comes once, later.
    virtual bool requestNativePermission(const QString &name, std::function<void(Grant)> answer)
    {
        Q_UNUSED(name);
        Q_UNUSED(answer);
        return false;
    }
    // False when the page did not open; otherwise closed runs when the user leaves it.
    virtual bool openSettingsPage(SettingsPage page, std::function<void()> closed)
    {
        Q_UNUSED(page);
        Q_UNUSED(closed);
        return false;
    }
    // The runtime's own file-access permission, asked through a file; each later status arrives through status.
    virtual Grant fileAccess() const { return Grant::Granted; }
    virtual void requestFileAccess(const QString &file, std::function<void(Grant)> status)
    {
        Q_UNUSED(file);
        Q_UNUSED(status);
    }
    // The system's share sheet: asked first, so that no copy is made for a device that has none.
    virtual bool hasShareSheet() const { return false; }
    struct ShareRequest
    {
        QString path;
        QString mime;
        QString title;
        // The sheet offers to open the file in another application too.
        bool offersOpenIn = false;
    };
    // False when it did not open.
    virtual bool shareFile(const ShareRequest &request)
    {
        Q_UNUSED(request);
        return false;
    }
    // The system's open and save dialogs. The answer comes once, later, with the chosen path or "" when the user
    // cancelled. False when no dialog can be shown.
    struct FileDialog
    {
        enum class Mode { Open, Save } mode = Mode::Open;
        QString title;
        // As the dialog's filter shows it, with the patterns in brackets: "Excel (.xlsx) (*.xlsx *.xls)".
        QString nameFilter;
        // The proposed file of a save, the folder to start in for an open.
        QString path;
    };
    using FileDialogAnswer = std::function<void(const QString &path)>;
    virtual bool showFileDialog(const FileDialog &dialog, FileDialogAnswer answer)
    {
        if (!m_fileDialogs)
            return false;
        return m_fileDialogs(dialog, std::move(answer));
    }
    // Why the last dialog could not be shown, for the log and the message's code.
    struct DialogFailure
    {
        QString name;
        int code = 0;
    };
    virtual DialogFailure fileDialogFailure() const { return {QStringLiteral("DialogUnavailable"), 1}; }
    // Whoever owns the window shows the dialogs.
    void setFileDialogs(std::function<bool(const FileDialog &, FileDialogAnswer)> dialogs)
    {
        m_fileDialogs = std::move(dialogs);
    }
    // Asks the user whether the file picked in a save dialog, which exists, may be replaced; the answer is true to
    // replace it. False when no question can be shown.
    using ReplaceAnswer = std::function<void(bool replace)>;
    virtual bool askToReplace(const QString &file, ReplaceAnswer answer)
    {
        if (!m_replaceQuestions)
            return false;
        return m_replaceQuestions(file, std::move(answer));
    }
    void setReplaceQuestions(std::function<bool(const QString &, ReplaceAnswer)> questions)
    {
        m_replaceQuestions = std::move(questions);
    }
    Q_INVOKABLE void copyText(const QString &text);
    // Opens the store's page for reviewing the application.
    virtual bool openReview() { return false; }
    virtual SmsRetriever *smsRetriever() { return nullptr; }
    // Still pictures, the photo library and sound; null where the device has none.
    virtual Camera *camera() { return nullptr; }
    virtual PhotoLibrary *photoLibrary() { return nullptr; }
    virtual Microphone *microphone() { return nullptr; }
    // A computer asks nobody; it may still have no microphone.
    virtual MediaPermission microphonePermission() const { return MediaPermission::Granted; }
    virtual bool requestMicrophonePermission(std::function<void(MediaPermission)> answer)
    {
        Q_UNUSED(answer);
        return false;
    }
    // Null where the system has no push service.
    virtual PushService *push() { return nullptr; }
    // The iPhone's document-picker extension, made anew for each pick; null where there is none. May throw
    // std::runtime_error.
    virtual std::unique_ptr<DocumentPickerExtension> createDocumentPicker() { return nullptr; }

    // Marks a folder as kept out of the device's backups; false where that cannot be done, which costs nothing but
    // the mark. A computer makes no device backup.
    virtual bool excludeFromBackup(const QString &folder)
    {
        Q_UNUSED(folder);
        return false;
    }
    // Android's window: its display mode ("normal") with the content kept out of the cutout ("cutout_never"), and
    // the colour of the status bar. Nothing elsewhere.
    virtual void setNativeDisplayMode(const QString &mode, const QString &cutoutMode)
    {
        Q_UNUSED(mode);
        Q_UNUSED(cutoutMode);
    }
    virtual void setStatusBarColor(quint32 rgb) { Q_UNUSED(rgb); }
    // The runtime's texts of the operating system and of its own version, as the edition and display state read them.
    virtual QString operatingSystem() const;
    virtual QString runtimeVersion() const { return {}; }
    // The native window's first display state, "normal" or "fullScreenInteractive", as a phone's runtime applies it.
    // A desktop's window is the user's to size: it keeps its normal state.
    virtual void setDisplayState(const QString &state) { Q_UNUSED(state); }

    // A system sheet or dialog has gone from the front: touches that began before it are cancelled and the window
    // draws again. Whoever owns the window does it.
    void recoverDisplay() { Q_EMIT displayRecoveryRequested(); }

Q_SIGNALS:
    void activeChanged(bool active);
    void suspendedChanged(bool suspended);
    void safeAreaChanged();
    void keyboardRectChanged();
    void viewportChanged();
    void displayRecoveryRequested();

protected:
    Platform(Kind kind, EditionCode edition, Host host, bool myket = false);

    virtual Cutout cutout() const { return {}; }

private:
    Kind m_kind;
    EditionCode m_edition;
    bool m_myket;
    Host m_host;
    std::unique_ptr<SecureStore> m_secureStore;
    bool m_active = true;
    bool m_suspended = false;
    double m_viewportRatio = 1;
    std::function<bool(const FileDialog &, FileDialogAnswer)> m_fileDialogs;
    std::function<bool(const QString &, ReplaceAnswer)> m_replaceQuestions;
    QRectF m_viewport;
};
