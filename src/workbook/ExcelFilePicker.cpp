/*
 * Runs one pick at a time, from the system's chooser to the bytes of the file. browse() keeps the
 * two callbacks and opens the iOS picker or the file dialog, on Android after asking for access; a
 * chosen path goes to loadSelectedFile(), and a zero-interval timer then drives readChunk() until
 * the end. Success, cancelling and failure all go through finish(), which clears the state before
 * it calls back. m_pick and m_alive let late callbacks recognise that their pick, or the picker
 * itself, is gone.
 */
#include "workbook/ExcelFilePicker.h"

#include "core/Failure.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "state/PubValue.h"
#include "workbook/IOSDocumentPicker.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Our own numbers for failures that the system names none for.
constexpr int FileAccessFailure = 2;

} // namespace

ExcelFilePicker::ExcelFilePicker()
{
    m_reader.setInterval(0);
    QObject::connect(&m_reader, &QTimer::timeout, [this] { readChunk(); });
}

ExcelFilePicker::~ExcelFilePicker()
{
    dispose();
}

bool ExcelFilePicker::browse(Picked onPicked, Failed onError)
{
    if (m_disposed || isActive() || isReading())
        return false;
    m_dialogOpened = false;
    m_onPicked = std::move(onPicked);
    m_onError = std::move(onError);
    // finish() raises the number too, so a callback that comes after its pick was answered no
    // longer matches and is dropped.
    const quint64 pick = ++m_pick;
    Platform &platform = Platform::instance();
    if (platform.isIOS()) {
        browseOnIOS();
        return true;
    }
    showNative();
    if (!platform.isAndroid()) {
        openDialog();
        return true;
    }
    // Android asks for file access first; the chooser opens once it is granted.
    const std::weak_ptr<bool> alive = m_alive;
    try {
        platform.requestFileAccess({}, [this, alive, pick](Platform::Grant grant) {
            if (alive.expired() || m_disposed || !isActive() || pick != m_pick || m_dialogOpened)
                return;
            if (grant == Platform::Grant::Granted)
                openDialog();
            else if (grant == Platform::Grant::Denied)
                finish({}, I18n::t(u"excel.importPermissionDenied"_s));
        });
        // The grant may already stand without the callback having opened the chooser;
        // m_dialogOpened keeps the two ways from opening it twice.
        if (isActive() && pick == m_pick && !m_dialogOpened && platform.fileAccess() == Platform::Grant::Granted)
            openDialog();
    } catch (const Failure &failure) {
        qDebug().noquote() << "[ExcelPicker] file access:" << failure.message();
        dialogFailed(u"FileAccessError"_s, FileAccessFailure);
    }
    return true;
}

void ExcelFilePicker::browseOnIOS()
{
    m_spentPicker.reset();
    m_iosPicker = std::make_unique<IOSDocumentPicker>();
    if (!m_iosPicker->isSupported())
        return finish({}, I18n::t(u"excel.importIOS"_s));
    IOSDocumentPicker *picker = m_iosPicker.get();
    QObject::connect(picker, &IOSDocumentPicker::selected, [this, picker] {
        if (m_disposed || picker != m_iosPicker.get())
            return;
        const QUrl url(picker->selectedURL());
        recoverNative();
        // The access to the file is given up only once it has been read.
        if (!url.isLocalFile() || !loadSelectedFile(url.toLocalFile(), m_onPicked, m_onError))
            finish({}, I18n::t(u"excel.importReadError"_s));
    });
    QObject::connect(picker, &IOSDocumentPicker::cancelled, [this, picker] {
        if (!m_disposed && picker == m_iosPicker.get())
            finish({}, {});
    });
    QObject::connect(picker, &IOSDocumentPicker::failed, [this, picker] {
        if (m_disposed || picker != m_iosPicker.get())
            return;
        const QString code = picker->errorCode();
        const QString key = code == u"type"              ? u"excel.importFormat"_s
            : code == u"size"                            ? u"excel.importFileTooLarge"_s
            : code == u"presentation" || code == u"busy" ? u"excel.importPickerError"_s
                                                         : u"excel.importReadError"_s;
        finish({}, I18n::t(key));
    });
    showNative();
    if (!picker->browseExcel())
        finish({}, I18n::t(u"excel.importPickerError"_s));
}

void ExcelFilePicker::openDialog()
{
    m_dialogOpened = true;
    Platform &platform = Platform::instance();
    Platform::FileDialog dialog;
    dialog.title = I18n::t(u"excel.importTitle"_s);
    // Legacy files can be chosen, and are then refused with their own text.
    if (!platform.isAndroid())
        dialog.nameFilter = u"Excel (*.xlsx *.xls)"_s;
    dialog.path = platform.documentsFolder();
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 pick = m_pick;
    const bool shown = platform.showFileDialog(dialog, [this, alive, pick](const QString &path) {
        if (alive.expired() || m_disposed || !isActive() || pick != m_pick)
            return;
        if (path.isEmpty())
            return finish({}, {});
        selected(path);
    });
    // A callback that ran during the call has already raised m_pick, so a dialog answered that way
    // is not reported as failed as well.
    if (!shown && isActive() && pick == m_pick) {
        const Platform::DialogFailure failure = platform.fileDialogFailure();
        dialogFailed(failure.name, failure.code);
    }
}

void ExcelFilePicker::dialogFailed(const QString &name, int code)
{
    qDebug().noquote() << u"Excel picker: %1 #%2"_s.arg(name).arg(code);
    if (Platform::instance().isIOS())
        return finish({}, I18n::t(u"excel.importIOS"_s));
    finish({}, I18n::format(u"excel.importPickerErrorCode"_s, {{u"code"_s, QString::number(code)}}));
}

void ExcelFilePicker::selected(const QString &path)
{
    recoverNative();
    if (!loadSelectedFile(path, m_onPicked, m_onError))
        finish({}, I18n::t(u"excel.importReadError"_s));
}

bool ExcelFilePicker::loadSelectedFile(const QString &path, Picked onPicked, Failed onError)
{
    if (m_disposed || isReading())
        return false;
    // The parameters are copies of the callbacks, which lets selected() pass in the very members
    // that are assigned here.
    m_onPicked = std::move(onPicked);
    m_onError = std::move(onError);
    // The suffix alone decides, in upper or lower case: "Plan.XLS" is refused before it is opened.
    // finish() has then answered, so the result is true and the caller does not answer again.
    if (QFileInfo(path).suffix().compare(u"xls"_s, Qt::CaseInsensitive) == 0) {
        finish({}, I18n::t(u"excel.importFormat"_s));
        return true;
    }
    m_buffer.clear();
    m_file.setFileName(path);
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly)) {
        finish({}, I18n::t(u"excel.importReadError"_s));
        return true;
    }
    m_reader.start();
    return true;
}

void ExcelFilePicker::readChunk()
{
    if (m_disposed || !isReading())
        return m_reader.stop();
    const qint64 available = m_file.bytesAvailable();
    // What is read plus what is left is the whole size, so a file over 20 MiB is refused on the
    // first turn, before any of it is read, while exactly 20 MiB passes. A 600 KiB file takes
    // three turns: 256, 256 and 88 KiB.
    if (m_buffer.size() + available > maximumBytes)
        return finish({}, I18n::t(u"excel.importReadError"_s));
    const QByteArray chunk = m_file.read(std::min(available, chunkBytes));
    if (chunk.isEmpty() && available > 0)
        return finish({}, I18n::t(u"excel.importReadError"_s));
    m_buffer += chunk;
    if (!m_file.atEnd())
        return;
    // Empty bytes would tell the receiver that the user cancelled, so an empty file has to end as
    // an error.
    if (m_buffer.isEmpty())
        return finish({}, I18n::t(u"excel.importReadError"_s));
    finish(m_buffer, {});
}

void ExcelFilePicker::showNative()
{
    m_nativeActive = true;
    PubValue::NATIVE_SHARE_ACTIVE = true;
}

void ExcelFilePicker::recoverNative()
{
    // This picker lowers the shared flag only if it raised it, and only once: after selected() has
    // restored the display, the call from finish() does nothing.
    if (!std::exchange(m_nativeActive, false))
        return;
    PubValue::NATIVE_SHARE_ACTIVE = false;
    Platform::instance().recoverDisplay();
}

void ExcelFilePicker::finish(const QByteArray &bytes, const QString &error)
{
    // With the callbacks moved out first, isActive() is false by the time one runs, and it may
    // start the next pick.
    const Picked picked = std::exchange(m_onPicked, {});
    const Failed failed = std::exchange(m_onError, {});
    ++m_pick;
    m_reader.stop();
    m_file.close();
    if (m_iosPicker) {
        m_iosPicker->disconnect();
        // This has to precede dispose(), after which the release no longer reaches the extension.
        m_iosPicker->releaseSelectedFile();
        m_iosPicker->dispose();
        // The answer may come from inside the picker's own status; it goes at the next pick.
        m_spentPicker = std::move(m_iosPicker);
    }
    // The argument may refer to m_buffer itself, so a copy is held before the buffer is cleared.
    const QByteArray read = bytes;
    m_buffer.clear();
    recoverNative();
    if (m_disposed)
        return;
    if (!error.isEmpty()) {
        if (failed)
            failed(error);
    } else if (picked) {
        picked(read);
    }
}

void ExcelFilePicker::dispose()
{
    if (m_disposed)
        return;
    // Set before finish(), which then closes the file and the native picker but calls neither
    // callback.
    m_disposed = true;
    finish({}, {});
    m_alive.reset();
}
