#pragma once

#include "platform/Platform.h"
#include "platform/simulated/SimulatedMedia.h"
#include "platform/simulated/SimulatedSms.h"

#include <QHash>
#include <QPointer>
#include <optional>

class QWindow;

// The simulated phone's insets extension: it starts when told to and reports what the test says.
class SimulatedWindowInsets : public WindowInsetsExtension
{
public:
    bool start() override;
    void report(const QString &code) { Q_EMIT status(code); }

    bool starts = true;
    bool refuses = false;
    int startCount = 0;
};

// A phone whose answers are scripted and whose actions are recorded.
class SimulatedPlatform : public Platform
{
public:
    SimulatedPlatform(Kind kind, EditionCode edition, Host host);

    QString deviceId() const override;
    QString deviceModel() const override;
    QRectF keyboardRect() const override { return m_keyboardRect; }
    bool isReachable() const override { return reachable; }
    bool openUrl(const QUrl &url) override;
    bool openReview() override;
    bool shareFile(const QString &path, const QString &mime, const QString &title) override;
    bool hasPermissionExtension() const override { return permissionExtension; }
    bool holdsAllFilesAccess() const override;
    Grant nativePermission(const QString &name) const override { return nativeGrants.value(name, Grant::Undecided); }
    bool requestNativePermission(const QString &name, std::function<void(Grant)> answer) override;
    bool openSettingsPage(SettingsPage page, std::function<void()> closed) override;
    Grant fileAccess() const override;
    void requestFileAccess(const QString &file, std::function<void(Grant)> status) override;
    bool showFileDialog(const FileDialog &dialog, FileDialogAnswer answer) override;
    bool isTablet() const override { return tablet; }
    WindowInsetsExtension *windowInsets() override { return isAndroid() ? &insets : nullptr; }
    SmsRetriever *smsRetriever() override { return isAndroid() ? &sms : nullptr; }
    Camera *camera() override { return hasCamera ? &cameraDevice : nullptr; }
    PhotoLibrary *photoLibrary() override { return hasPhotoLibrary ? &library : nullptr; }
    Microphone *microphone() override { return hasMicrophone ? &mic : nullptr; }
    MediaPermission microphonePermission() const override { return microphoneStatus; }
    bool requestMicrophonePermission(std::function<void(MediaPermission)> answer) override;
    bool startPush(std::function<void(const QString &token)> onToken,
                   std::function<void(const QString &link)> onMessage) override;

    // The script.
    void setKeyboardRect(const QRectF &rect);
    void setCutout(const Cutout &cutout);
    // As a real phone does, the keyboard opens at the bottom of the window while a text field has the focus, this
    // many window units tall (at most 0.45 of the window).
    void setKeyboardFollowsFocus(bool follows);
    double keyboardHeight = 260;
    bool tablet = false;
    SimulatedWindowInsets insets;
    bool reachable = true;
    bool opensUrls = true;
    bool sharesFiles = true;
    // Storage: no grant to manage all files, the native request made and waiting, both settings pages there, the
    // runtime's file access granted. An unanswerable question throws.
    bool permissionExtension = true;
    std::optional<bool> allFilesAccess = false;
    QHash<QString, Grant> nativeGrants;
    bool makesNativeRequests = true;
    QList<SettingsPage> settingsPages{SettingsPage::AppAllFilesAccess, SettingsPage::AllFilesAccess};
    std::optional<Grant> fileAccessGrant = Grant::Granted;
    bool hasPush = true;
    bool picksFiles = true;
    SimulatedSms sms;
    bool hasCamera = true;
    bool hasPhotoLibrary = true;
    bool hasMicrophone = true;
    SimulatedCamera cameraDevice;
    SimulatedPhotoLibrary library;
    SimulatedMicrophone mic;
    MediaPermission microphoneStatus = MediaPermission::Granted;
    MediaPermission microphoneAnswer = MediaPermission::Granted;
    int microphoneRequests = 0;

    // The record.
    QList<QUrl> openedUrls;
    int openedReviews = 0;
    // When set, the store's review extension fails with this error number.
    int reviewError = 0;
    struct Share
    {
        QString path, mime, title;
    };
    QList<Share> shares;
    // The push service's listeners: a test calls them to deliver a token or a selected in-app message.
    std::function<void(const QString &token)> pushToken;
    std::function<void(const QString &link)> pushMessage;
    // The native permission request waiting for the user's answer.
    std::function<void(Grant)> nativeRequest;
    // The settings pages opened, and the listener of the one on show.
    QList<SettingsPage> openedSettings;
    std::function<void()> settingsClosed;
    // The files through which file access was asked, and the listener of the statuses.
    QStringList fileAccessRequests;
    std::function<void(Grant)> fileAccessStatus;
    // The open dialog waiting for the user's choice.
    FileDialog fileDialog;
    std::function<void(const QString &path)> filePick;

protected:
    Cutout cutout() const override { return m_cutout; }

private:
    void followFocus();

    QRectF m_keyboardRect;
    bool m_followsFocus = false;
    QPointer<QWindow> m_keyboardWindow;
    QMetaObject::Connection m_focusConnection;
    Cutout m_cutout{.topInset = 44, .affectsView = true};
};
