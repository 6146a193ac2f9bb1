#include "files/ExcelFilePicker.h"

#include "core/Failure.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "state/PubValue.h"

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
    m_onPicked = std::move(onPicked);
    m_onError = std::move(onError);
    PubValue::NATIVE_SHARE_ACTIVE = true;
    const std::weak_ptr<bool> alive = m_alive;
    const bool shown = Platform::instance().pickFile(I18n::t(u"excel.importTitle"_s), {u"xlsx"_s, u"xls"_s},
                                                     [this, alive](const QString &path) {
                                                         if (!alive.expired())
                                                             answer(path);
                                                     });
    if (!shown && m_active) {
        m_active = false;
        PubValue::NATIVE_SHARE_ACTIVE = false;
        const Failed failed = std::exchange(m_onError, {});
        m_onPicked = {};
        failed(I18n::t(u"excel.importPickerError"_s));
    }
    return true;
}

void ExcelFilePicker::answer(const QString &path)
{
    if (m_disposed || !m_active)
        return;
    m_active = false;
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
    if (m_active)
        PubValue::NATIVE_SHARE_ACTIVE = false;
    m_active = false;
    m_onPicked = {};
    m_onError = {};
    m_alive.reset();
}
