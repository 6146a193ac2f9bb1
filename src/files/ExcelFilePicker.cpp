/*
 * Runs one pick of a workbook: browse stores two callbacks, asks for file access on Android, opens
 * the file dialog, and the path that comes back is checked, read and handed on as bytes. Each way
 * out of a pick clears m_active, the callbacks and the shared PubValue::NATIVE_SHARE_ACTIVE flag.
 * Answers can arrive late, so the listeners test m_alive before touching the instance, and the
 * permission listener also compares its pick number.
 */
#include "files/ExcelFilePicker.h"

#include "core/Failure.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "state/PubValue.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

ExcelFilePicker::~ExcelFilePicker()
{
    dispose();
}

bool ExcelFilePicker::browse(Picked onPicked, Failed onError)
{
    if (m_disposed || m_active)
        return false;
    m_active = true;
    m_dialogOpened = false;
    m_onPicked = std::move(onPicked);
    m_onError = std::move(onError);
    PubValue::NATIVE_SHARE_ACTIVE = true;
    Platform &platform = Platform::instance();
    if (!platform.isAndroid()) {
        openDialog();
        return true;
    }
    // Android asks for file access first; the chooser opens once it is granted.
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 pick = ++m_pick;
    try {
        platform.requestFileAccess({}, [this, alive, pick](Platform::Grant grant) {
            if (alive.expired() || m_disposed || !m_active || pick != m_pick || m_dialogOpened)
                return;
            if (grant == Platform::Grant::Granted)
                openDialog();
            else if (grant == Platform::Grant::Denied)
                fail(I18n::t(u"excel.importPermissionDenied"_s));
        });
        // Access may be held already, and then the dialog opens at once; m_dialogOpened keeps the
        // listener above from opening a second one.
        if (m_active && !m_dialogOpened && platform.fileAccess() == Platform::Grant::Granted)
            openDialog();
    } catch (const Failure &failure) {
        qDebug().noquote() << "Excel picker:" << failure.message();
        fail(I18n::t(u"excel.importPickerError"_s));
    }
    return true;
}

void ExcelFilePicker::openDialog()
{
    m_dialogOpened = true;
    Platform::FileDialog dialog;
    dialog.title = I18n::t(u"excel.importTitle"_s);
    // Legacy files can be chosen, and are then refused with their own text.
    if (!Platform::instance().isAndroid())
        dialog.nameFilter = u"Excel (*.xlsx *.xls)"_s;
    dialog.path = Platform::instance().documentsFolder();
    const std::weak_ptr<bool> alive = m_alive;
    const bool shown = Platform::instance().showFileDialog(dialog, [this, alive](const QString &path) {
        if (!alive.expired())
            answer(path);
    });
    // If an answer already came during the call, m_active is false and the pick must not be
    // reported as failed as well.
    if (!shown && m_active)
        fail(I18n::t(u"excel.importPickerError"_s));
}

void ExcelFilePicker::fail(const QString &text)
{
    m_active = false;
    ++m_pick;
    PubValue::NATIVE_SHARE_ACTIVE = false;
    // The callbacks leave the members before one is called, so it can start a new browse without
    // losing what that call stores.
    const Failed failed = std::exchange(m_onError, {});
    m_onPicked = {};
    failed(text);
}

void ExcelFilePicker::answer(const QString &path)
{
    if (m_disposed || !m_active)
        return;
    m_active = false;
    ++m_pick;
    PubValue::NATIVE_SHARE_ACTIVE = false;
    const Picked picked = std::exchange(m_onPicked, {});
    const Failed failed = std::exchange(m_onError, {});
    if (path.isEmpty())
        return picked({});
    QByteArray bytes;
    try {
        bytes = readFile(path);
    } catch (const Failure &failure) {
        return failed(failure.message());
    }
    picked(bytes);
}

QByteArray ExcelFilePicker::readFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.suffix().compare(u"xls"_s, Qt::CaseInsensitive) == 0)
        throw Failure(I18n::t(u"excel.importFormat"_s));
    QFile file(path);
    // One byte past the cap tells a file that is too large without reading all of it.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw Failure(I18n::t(u"excel.importReadError"_s));
    // With the cap of 20971520 bytes at most 20971521 are read: a file of exactly the cap passes,
    // an empty one is refused.
    const QByteArray bytes = file.read(maximumBytes + 1);
    if (bytes.isEmpty() || bytes.size() > maximumBytes)
        throw Failure(I18n::t(u"excel.importReadError"_s));
    return bytes;
}

void ExcelFilePicker::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Other code uses this flag too, so it is cleared only when a pick of this instance had set
    // it.
    if (m_active)
        PubValue::NATIVE_SHARE_ACTIVE = false;
    m_active = false;
    m_onPicked = {};
    m_onError = {};
    m_alive.reset();
}
