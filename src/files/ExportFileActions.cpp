/*
 * Saves finished bytes to a file, runs a storage action, or hands a copy to the share sheet. A
 * save or action stores its callbacks, which is what makes it pending, then tries the export
 * folder through trySave; on Android a refusal leads through permission requests and settings
 * pages to another try. On a desktop a save may go through a file dialog instead. These roads end
 * in finish, which clears the state and calls one callback. Listeners carry a number from
 * m_counter and do nothing once their field holds another, so late or doubled answers are
 * harmless. Sharing answers directly and stores no callbacks.
 */
#include "files/ExportFileActions.h"

#include "core/Failure.h"
#include "files/SavedPdfFolder.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "state/PubValue.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

bool inside(const QString &folder, const QString &file)
{
    // The closing slash makes the prefix a whole folder: with "/docs/Tavrin" as folder,
    // "/docs/TavrinOld/a.pdf" is outside. Both paths are cleaned first, so "../" steps in a file
    // name are resolved before the comparison.
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath()).startsWith(root);
}

} // namespace

ExportFileActions::ExportFileActions(Kind kind)
    : m_kind(std::move(kind))
{
}

QString ExportFileActions::exportDirectory() const
{
    const QString documents = Platform::instance().documentsFolder();
    return Platform::instance().isIOS() ? documents : QDir(documents).filePath(u"Tavrin"_s);
}

QString ExportFileActions::projectFileName(const QString &projectName, const QString &extension)
{
    // For " A/B. " and "pdf": trimmed to "A/B.", the slash becomes "-", the dot at the end goes,
    // and the result is "A-B.pdf".
    QString name = projectName.trimmed();
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'-';
    }
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty())
        name = u"Tavrin"_s;
    // The limit of 120 counts the name alone; the dot and the extension come on top.
    return name.left(120) + u'.' + extension;
}

QString ExportFileActions::freeName(const QString &folder, const QString &fileName, const QString &extension)
{
    // The extension is cut by its length, not compared: "plan.pdf" with "pdf" loses four
    // characters, and a taken name leads to "plan (2).pdf". The minimum covers names shorter than
    // the extension.
    const QString stem = fileName.chopped(std::min(fileName.size(), extension.size() + 1));
    QString candidate = QDir(folder).filePath(fileName);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QDir(folder).filePath(u"%1 (%2).%3"_s.arg(stem).arg(n).arg(extension));
    return candidate;
}

void ExportFileActions::writeFile(const QString &file, const QByteArray &data) const
{
    if (QFileInfo::exists(file))
        throw Failure(u"%1 exists"_s.arg(file));
    replaceFile(file, data);
}

void ExportFileActions::replaceFile(const QString &file, const QByteArray &data)
{
    if (file.isEmpty() || data.isEmpty())
        throw Failure(u"Empty export"_s);
    const QString parent = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(parent))
        throw Failure(u"%1 cannot be made"_s.arg(parent));
    // Without a successful commit the temporary file is discarded when out goes away, so each
    // early throw below leaves the target untouched.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
        throw Failure(u"%1 cannot be written: %2"_s.arg(file, out.errorString()));
    if (QFileInfo(file).size() != data.size())
        throw Failure(u"Incomplete export"_s);
}

QString ExportFileActions::failureText() const
{
    return I18n::t(m_kind.saveErrorKey);
}

QString ExportFileActions::deniedText() const
{
    return I18n::t(m_kind.permissionDeniedKey);
}

void ExportFileActions::save(const QByteArray &data, const QString &fileName, Completed onComplete, Failed onError)
{
    // A refused request calls neither callback. Both are required, because isPending looks at
    // m_onComplete and finish calls m_onError on failure.
    if (m_disposed || isPending() || !onComplete || !onError)
        return;
    m_data = data;
    m_fileName = fileName;
    m_onComplete = std::move(onComplete);
    m_onError = std::move(onError);
    // Checked after the callbacks are stored, since finish does nothing unless a request is
    // pending.
    if (data.isEmpty())
        return finish({}, failureText());
    if (Platform::instance().isDesktop() && m_kind.chooseOnDesktop)
        return saveThroughDialog();
    // The write is tried before any permission is asked, so the user sees a question only after a
    // refusal.
    if (trySave())
        return;
    if (Platform::instance().isAndroid() && requestStorage())
        return;
    finish({}, failureText());
}

void ExportFileActions::accessStorage(StorageAction action, const QString &permissionPath, Completed onComplete,
                                      Failed onError)
{
    if (m_disposed || isPending() || !action || !onComplete || !onError)
        return;
    // A set m_action is what makes trySave run the action instead of writing m_data. The path goes
    // into m_fileName, from which createStoragePermissionFile builds the file that the permission
    // is asked for.
    m_action = std::move(action);
    m_fileName = permissionPath;
    m_onComplete = std::move(onComplete);
    m_onError = std::move(onError);
    if (trySave())
        return;
    if (Platform::instance().isAndroid() && requestStorage())
        return;
    finish({}, failureText());
}

void ExportFileActions::saveThroughDialog()
{
    Platform::FileDialog dialog;
    dialog.mode = Platform::FileDialog::Mode::Save;
    dialog.title = I18n::t(m_kind.saveTitleKey);
    dialog.path = QDir(Platform::instance().documentsFolder()).filePath(m_fileName);
    dialog.nameFilter = u"%1 (*.%1)"_s.arg(m_kind.extension);
    // Taking a new number also silences an earlier dialog or question of this request, for
    // instance when the dialog is shown again after a refused replacement.
    const quint64 request = m_dialogRequest = ++m_counter;
    const auto picked = [this, request, alive = m_alive](const QString &path) {
        // *alive has to be tested first: the other conditions read members, which are gone if the
        // instance was destroyed while the dialog was open.
        if (!*alive || m_disposed || !isPending() || request != m_dialogRequest)
            return;
        // No file and no error make finish call onComplete with an empty name, which stands for a
        // cancelled dialog.
        if (path.isEmpty())
            return finish({}, {});
        QString target = path;
        // With "pdf", "plan" becomes "plan.pdf" and "plan.v2" becomes "plan.v2.pdf", while
        // "plan.PDF" stays as it is.
        if (QFileInfo(target).suffix().toLower() != m_kind.extension)
            target += u'.' + m_kind.extension;
        if (!QFileInfo::exists(target))
            return saveTo(target, false);
        // The dialog is told not to ask, since the extension may be added after it closed: the question is asked
        // here, of the file that is written. Where none can be asked, a taken name gets the next free number.
        const quint64 question = m_dialogRequest = ++m_counter;
        const bool asked
            = Platform::instance().askToReplace(target, [this, question, target, alive = m_alive](bool replace) {
                  if (!*alive || m_disposed || !isPending() || question != m_dialogRequest)
                      return;
                  if (replace)
                      return saveTo(target, true);
                  // As a system dialog does: back to the choice of a file.
                  saveThroughDialog();
              });
        if (!asked)
            saveTo(freeName(QFileInfo(target).absolutePath(), QFileInfo(target).fileName(), m_kind.extension), false);
    };
    if (!Platform::instance().showFileDialog(dialog, picked))
        finish({}, failureText());
    else
        PubValue::NATIVE_SHARE_ACTIVE = true;
}

void ExportFileActions::saveTo(const QString &target, bool replace)
{
    try {
        if (replace)
            replaceFile(target, m_data);
        else
            writeFile(target, m_data);
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Export] saving failed:" << faultOf(failure);
        return finish({}, failureText());
    }
    finish(target, {});
}

// The listeners hold their own share of the bool behind m_alive, so they can still read it after
// the members are gone. Unlike finish, this calls no callback.
ExportFileActions::~ExportFileActions()
{
    *m_alive = false;
    stopListening();
}

// On failure the data, the callbacks and the action stay in place, so the same request can be
// tried again once a permission is granted. Only Failure counts as a refusal here; other
// exceptions pass through.
bool ExportFileActions::trySave()
{
    const QString folder = exportDirectory();
    try {
        if (m_action) {
            const QString file = m_action();
            finish(file, {});
            return true;
        }
        const QString target = freeName(folder, m_fileName, m_kind.extension);
        // A file name with "../" in it could lead out of the export folder, so the final path is
        // tested and not the name.
        if (!inside(folder, target))
            throw Failure(u"%1 leaves the export folder"_s.arg(m_fileName));
        writeFile(target, m_data);
        finish(target, {});
        return true;
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Export] saving failed:" << faultOf(failure);
        return false;
    }
}

namespace {
const QString WriteExternalStorage = u"android.permission.WRITE_EXTERNAL_STORAGE"_s;
} // namespace

// All-files access comes first, then the native write permission. If both are held, if the
// extension is absent or if it throws, the runtime's own permission is asked. False means that
// nothing waits, and the caller must finish the request itself.
bool ExportFileActions::requestStorage()
{
    Platform &platform = Platform::instance();
    if (platform.hasPermissionExtension()) {
        try {
            if (!platform.holdsAllFilesAccess())
                return requestAllFilesStorage();
            if (platform.nativePermission(WriteExternalStorage) != Platform::Grant::Granted) {
                requestNativeStoragePermission();
                return true;
            }
        } catch (const Failure &failure) {
            qDebug().noquote() << "[Export] storage permission:" << failure.message();
            m_nativeRequest = 0;
        }
    }
    return requestRuntimeStoragePermission();
}

void ExportFileActions::requestNativeStoragePermission()
{
    const quint64 request = m_nativeRequest = ++m_counter;
    const auto answered = [this, request, alive = m_alive](Platform::Grant grant) {
        if (!*alive || m_disposed || !isPending() || request != m_nativeRequest)
            return;
        m_nativeRequest = 0;
        if (grant != Platform::Grant::Granted)
            return finish({}, deniedText());
        // The new attempt runs from the timer, 100 ms later, and not inside the permission
        // callback. If it still fails, the runtime's permission is the next step.
        startTimer(100, [this] {
            if (!trySave() && !requestRuntimeStoragePermission())
                finish({}, failureText());
        });
    };
    Platform &platform = Platform::instance();
    // When the request could not be started, the current grant is taken as the answer, unless the
    // listener has already run and reset m_nativeRequest.
    if (!platform.requestNativePermission(WriteExternalStorage, answered) && request == m_nativeRequest)
        answered(platform.nativePermission(WriteExternalStorage));
}

// Opens a settings page and waits for the user to come back. The return is noticed in two ways:
// the page's closed callback, and the application becoming active after it was inactive. True
// means that one of the pages opened.
bool ExportFileActions::requestAllFilesStorage()
{
    Platform &platform = Platform::instance();
    try {
        if (m_disposed || !isPending() || !platform.hasPermissionExtension() || platform.holdsAllFilesAccess())
            return false;
        m_activation = QObject::connect(&platform, &Platform::activeChanged, [this](bool active) {
            if (!active)
                m_deactivated = true;
            else if (m_deactivated)
                scheduleRetry();
        });
        const quint64 request = m_settingsRequest = ++m_counter;
        const auto closed = [this, request, alive = m_alive] {
            if (*alive && request == m_settingsRequest)
                scheduleRetry();
        };
        if (platform.openSettingsPage(Platform::SettingsPage::AppAllFilesAccess, closed))
            return true;
        // The application's own page did not open, so the general one is tried. The new number
        // keeps a late closing of the first from starting a retry.
        const quint64 general = m_settingsRequest = ++m_counter;
        if (platform.openSettingsPage(Platform::SettingsPage::AllFilesAccess, [this, general, alive = m_alive] {
                if (*alive && general == m_settingsRequest)
                    scheduleRetry();
            }))
            return true;
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Export] all-files access:" << failure.message();
    }
    // No page opened, so the listeners are undone; otherwise a later change of activity would
    // start a retry that nobody waits for.
    m_settingsRequest = 0;
    QObject::disconnect(m_activation);
    m_deactivated = false;
    return false;
}

// Both signs of a return may arrive; the first starts the timer and the second finds it active and
// is dropped.
void ExportFileActions::scheduleRetry()
{
    if (m_disposed || (m_timer && m_timer->isActive()) || !isPending())
        return;
    m_settingsRequest = 0;
    QObject::disconnect(m_activation);
    startTimer(650, [this] { retrySave(); });
}

// The last attempt after the settings page: it finishes in every case. If access cannot be
// determined because the query throws, held stays false and the user gets the text for a denied
// permission.
void ExportFileActions::retrySave()
{
    if (trySave())
        return;
    bool held = false;
    try {
        held = Platform::instance().holdsAllFilesAccess();
    } catch (const Failure &) {
    }
    finish({}, held ? failureText() : deniedText());
}

QString ExportFileActions::createStoragePermissionFile() const
{
    return QDir(exportDirectory()).filePath(m_fileName);
}

bool ExportFileActions::requestRuntimeStoragePermission()
{
    Platform &platform = Platform::instance();
    const quint64 request = m_fileAccessRequest = ++m_counter;
    try {
        platform.requestFileAccess(createStoragePermissionFile(),
                                   [this, request, alive = m_alive](Platform::Grant grant) {
                                       if (!*alive || m_disposed || !isPending() || request != m_fileAccessRequest)
                                           return;
                                       if (grant == Platform::Grant::Granted)
                                           return storageGranted();
                                       if (grant == Platform::Grant::Denied) {
                                           m_fileAccessRequest = 0;
                                           finish({}, deniedText());
                                       }
                                   });
        // A permission that is held already may bring the answer here before the listener does.
        // storageGranted resets the number, so whichever comes second finds no match.
        if (platform.fileAccess() == Platform::Grant::Granted && request == m_fileAccessRequest)
            storageGranted();
        return true;
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Export] file access:" << failure.message();
        m_fileAccessRequest = 0;
        // Where the runtime's request throws, the settings page is the remaining road.
        return requestAllFilesStorage();
    }
}

void ExportFileActions::storageGranted()
{
    m_fileAccessRequest = 0;
    if (!trySave() && !requestAllFilesStorage())
        finish({}, failureText());
}

// A single timer serves all waits, and starting it again replaces the action that was waiting.
void ExportFileActions::startTimer(int ms, std::function<void()> action)
{
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
            // The action is moved out before it runs, because it may call startTimer again or
            // reach finish, and both overwrite m_timerAction.
            const auto run = std::exchange(m_timerAction, {});
            if (run && !m_disposed && isPending())
                run();
        });
    }
    m_timerAction = std::move(action);
    m_timer->start(ms);
}

void ExportFileActions::stopListening()
{
    if (m_timer)
        m_timer->stop();
    m_timerAction = {};
    // Zero matches no listener, as numbers start at 1. m_counter is not reset, so an old number
    // cannot come back.
    m_dialogRequest = m_nativeRequest = m_settingsRequest = m_fileAccessRequest = 0;
    QObject::disconnect(m_activation);
    m_deactivated = false;
}

bool ExportFileActions::share(const QByteArray &data, const QString &fileName)
{
    if (m_disposed || isPending() || data.isEmpty())
        return false;
    Platform &platform = Platform::instance();
    // A copy is made only for a sheet that exists.
    if (!platform.hasShareSheet())
        return false;
    const QString root = QDir(platform.storageFolder()).filePath(u"Tavrin/%1"_s.arg(m_kind.shareFolder));
    // The sheet of an earlier share has long closed, and its copy with it.
    removeShareCopies(root);
    // The running number keeps two shares apart even within the same millisecond, and it is shared
    // by all instances.
    const QString folder = QDir(root).filePath(
        u"%1-%2-%3"_s.arg(QDateTime::currentMSecsSinceEpoch()).arg(Platform::sinceStart()).arg(++s_shareSequence));
    const QString target = QDir(folder).filePath(fileName);
    try {
        if (!inside(folder, target))
            throw Failure(u"%1 leaves the share folder"_s.arg(fileName));
        writeFile(target, data);
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Export] sharing failed:" << faultOf(failure);
        QDir(folder).removeRecursively();
        recoverShare();
        return false;
    }
    // Set before the sheet is opened; recoverShare clears it on failure, or 1200 ms after a
    // successful opening.
    PubValue::NATIVE_SHARE_ACTIVE = true;
    bool opened = false;
    try {
        opened = platform.shareFile({target, m_kind.mime, fileName, platform.isIOS()});
    } catch (const std::exception &error) {
        qDebug().noquote() << "[Export] the share sheet failed:" << faultOf(error);
    }
    if (!opened) {
        QDir(folder).removeRecursively();
        recoverShare();
        return false;
    }
    // The timer is bound to the platform object and calls a static method, so it still fires when
    // this instance is gone.
    QTimer::singleShot(1200, &platform, [] { recoverShare(); });
    return true;
}

void ExportFileActions::recoverShare()
{
    PubValue::NATIVE_SHARE_ACTIVE = false;
    Platform::instance().recoverDisplay();
}

void ExportFileActions::removeShareCopies(const QString &root)
{
    const QDir folder(root);
    for (const QString &copy : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(folder.filePath(copy)).removeRecursively();
}

void ExportFileActions::dispose()
{
    m_disposed = true;
    // Must come before stopListening, which resets m_dialogRequest and with it the knowledge that
    // a dialog had set the shared flag.
    if (m_dialogRequest)
        PubValue::NATIVE_SHARE_ACTIVE = false;
    stopListening();
    m_data.clear();
    m_action = {};
    m_onComplete = {};
    m_onError = {};
}

void ExportFileActions::finish(const QString &file, const QString &error)
{
    if (!isPending())
        return;
    // The callbacks are taken out and the state is cleared before either is called. From here
    // isPending is false, so a callback can start the next save, and a second finish does nothing.
    const Completed onComplete = std::exchange(m_onComplete, {});
    const Failed onError = std::exchange(m_onError, {});
    if (std::exchange(m_dialogRequest, 0))
        PubValue::NATIVE_SHARE_ACTIVE = false;
    stopListening();
    m_data.clear();
    m_fileName.clear();
    m_action = {};
    if (m_disposed)
        return;
    if (!error.isEmpty())
        onError(error);
    else
        onComplete(file);
}

// On iOS a localized place name stands in for the folder path; elsewhere the full path is shown
// with the platform's separators.
QString ExportFileActions::savedLocation(const QString &file)
{
    if (Platform::instance().isIOS())
        return I18n::t(u"duzova.pdfSaved.iosLocation"_s) + u" / "_s + QFileInfo(file).fileName();
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

QString ExportFileActions::savedFolderLocation(const QString &file)
{
    if (Platform::instance().isIOS())
        return I18n::t(u"duzova.pdfSaved.iosLocation"_s);
    return QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

bool ExportFileActions::openSavedFolder(const QString &file)
{
    if (file.isEmpty())
        return false;
    const Platform &platform = Platform::instance();
    return SavedPdfFolder::open(QFileInfo(file).absolutePath(), platform.isIOS(), platform.isAndroid());
}
