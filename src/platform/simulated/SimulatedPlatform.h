#pragma once

#include "platform/Platform.h"
#include "platform/simulated/SimulatedMedia.h"
#include "platform/simulated/SimulatedSms.h"

#include <QHash>
#include <QPointer>
#include <optional>

class QWindow;
struct AppDistribution;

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

// The simulated phone's push service: the user's answer to the permission question and the token are scripted;
// the answers arrive from the event loop.
class SimulatedPush : public PushService
{
public:
    bool supports(const QString &service) const override { return services.contains(service); }
    bool supportsInAppMessages() const override { return inAppMessages; }
    void configure(const PushConfiguration &configuration) override { configurations << configuration; }
    Authorisation authorisation() const override { return status; }
    void requestAuthorisation() override;
    void registerForNotifications() override;
    void selectInAppMessage(const QJsonObject &appData, const QString &link)
    {
        Q_EMIT inAppMessageSelected(appData, link);
    }

    QStringList services{QStringLiteral("fcm")};
    bool inAppMessages = true;
    Authorisation status = Authorisation::Authorised;
    Authorisation answer = Authorisation::Authorised;
    QString token = QStringLiteral("simulated-push-token");

    QList<PushConfiguration> configurations;
    int authorisationRequests = 0;
    int registrations = 0;
};

// The simulated iPhone's document picker. Its answers come from the phone's script and its calls go to the phone's
// record, so that a test sees every picker made in a pick.
class SimulatedDocumentPicker : public DocumentPickerExtension
{
public:
    struct Script
    {
        QVariantMap answers{{QStringLiteral("isSupported"), true}, {QStringLiteral("browseExcel"), true}};
        QStringList failingCalls;
        QStringList calls;
    };

    explicit SimulatedDocumentPicker(Script &script)
        : m_script(script)
    {
    }
    QVariant call(const QString &function) override;
    void report(const QString &code, const QString &level) { Q_EMIT status(code, level); }

private:
    Script &m_script;
};

// A phone whose answers are scripted and whose actions are recorded.
class SimulatedPlatform : public Platform
{
public:
    // The build's store flags give its edition.
    SimulatedPlatform(Kind kind, const AppDistribution &distribution, Host host);

    QString deviceId() const override;
    QString deviceModel() const override;
    QRectF keyboardRect() const override { return m_keyboardRect; }
    bool isReachable() const override { return reachable; }
    bool openUrl(const QUrl &url) override;
    bool viewDocument(const QUrl &uri, const QString &type) override;
    bool openReview() override;
    bool hasShareSheet() const override { return sharesFiles; }
    bool shareFile(const ShareRequest &request) override;
    bool hasPermissionExtension() const override { return permissionExtension; }
    bool holdsAllFilesAccess() const override;
    Grant nativePermission(const QString &name) const override { return nativeGrants.value(name, Grant::Undecided); }
    bool requestNativePermission(const QString &name, std::function<void(Grant)> answer) override;
    bool openSettingsPage(SettingsPage page, std::function<void()> closed) override;
    Grant fileAccess() const override;
    void requestFileAccess(const QString &file, std::function<void(Grant)> status) override;
    bool showFileDialog(const FileDialog &dialog, FileDialogAnswer answer) override;
    DialogFailure fileDialogFailure() const override { return dialogFailure; }
    bool isTablet() const override { return tablet; }
    WindowInsetsExtension *windowInsets() override { return isAndroid() ? &insets : nullptr; }
    SmsRetriever *smsRetriever() override { return isAndroid() ? &sms : nullptr; }
    Camera *camera() override { return hasCamera ? &cameraDevice : nullptr; }
    PhotoLibrary *photoLibrary() override { return hasPhotoLibrary ? &library : nullptr; }
    Microphone *microphone() override { return hasMicrophone ? &mic : nullptr; }
    MediaPermission microphonePermission() const override { return microphoneStatus; }
    bool requestMicrophonePermission(std::function<void(MediaPermission)> answer) override;
    PushService *push() override { return hasPush ? &pushService : nullptr; }
    std::unique_ptr<DocumentPickerExtension> createDocumentPicker() override;
    bool excludeFromBackup(const QString &folder) override
    {
        excludedFromBackup.append(folder);
        return true;
    }
    void setNativeDisplayMode(const QString &mode, const QString &cutoutMode) override
    {
        displayModes.append({mode, cutoutMode});
    }
    void setStatusBarColor(quint32 rgb) override { statusBarColors.append(rgb); }
    QString operatingSystem() const override { return operatingSystemOf(isIOS() ? Kind::IOS : Kind::Android); }
    QString runtimeVersion() const override { return runtimeVersionOf(isIOS() ? Kind::IOS : Kind::Android); }
    // Recorded only: a test's window keeps its size.
    void setDisplayState(const QString &state) override { displayStates.append(state); }
    static QString operatingSystemOf(Kind kind)
    {
        return kind == Kind::IOS ? QStringLiteral("iOS 17.0") : QStringLiteral("Android 14");
    }
    static QString runtimeVersionOf(Kind kind)
    {
        return kind == Kind::IOS ? QStringLiteral("IOS 17,0") : QStringLiteral("AND 34,0");
    }

    // The script.
    void setKeyboardRect(const QRectF &rect);
    void setCutout(const Cutout &cutout);
    // As a real phone does, the keyboard opens at the bottom of the window while a text field has the focus, this
    // many window units tall (at most 0.45 of the window).
    void setKeyboardFollowsFocus(bool follows);
    // The keyboard that the field with the focus asks for, in the system's words: "default", "number" (on the
    // iPhone the numbers-and-punctuation keyboard), "numberpad" (the iPhone's digits only), "decimalpad" (the
    // iPhone's), "decimal" (Android's number keyboard with its decimal key); and its return key: "default", "go",
    // "done", "next", "search" or "send". Closed while no editable field has the focus.
    struct Keyboard
    {
        bool open = false;
        QString type;
        QString returnKey;
    };
    Keyboard keyboard() const;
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
    SimulatedPush pushService;
    bool picksFiles = true;
    DialogFailure dialogFailure{QStringLiteral("DialogRefused"), 3};
    // The iPhone's picker extension: there, made without trouble, answering as its script says.
    bool hasDocumentPicker = true;
    bool documentPickerRefused = false;
    SimulatedDocumentPicker::Script pickerScript;
    bool opensDocuments = true;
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
    // The folders marked as kept out of device backups.
    QStringList excludedFromBackup;
    // The display modes and cutout modes set, and the status-bar colours, in their order.
    QList<QPair<QString, QString>> displayModes;
    QList<quint32> statusBarColors;
    QStringList displayStates;
    // Android's view requests: the document and its type.
    QList<QPair<QUrl, QString>> viewedDocuments;
    int openedReviews = 0;
    QList<ShareRequest> shares;
    // The last picker made; a test reports its statuses.
    QPointer<SimulatedDocumentPicker> documentPicker;
    // When set, the store's review extension fails with this error number.
    int reviewError = 0;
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
