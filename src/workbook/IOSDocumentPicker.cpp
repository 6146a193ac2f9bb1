/*
 * Turns the extension's calls and status events into one pick with one outcome. browseExcel()
 * marks the pick active; onStatus() accepts the first fitting status, ends the pick and emits
 * selected(), cancelled() or failed(). releaseSelectedFile() must come before dispose(), which
 * cuts the link to the extension.
 */
#include "workbook/IOSDocumentPicker.h"

#include "platform/Platform.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

using namespace Qt::StringLiterals;

IOSDocumentPicker::IOSDocumentPicker()
{
    try {
        m_context = Platform::instance().createDocumentPicker();
    } catch (const std::exception &error) {
        qDebug().noquote() << "[DocumentPicker] no extension:" << error.what();
    }
    if (m_context)
        connect(m_context.get(), &DocumentPickerExtension::status, this, &IOSDocumentPicker::onStatus);
}

IOSDocumentPicker::~IOSDocumentPicker()
{
    dispose();
}

bool IOSDocumentPicker::isSupported() const
{
    if (m_disposed || !m_context)
        return false;
    try {
        const QVariant answer = m_context->call(u"isSupported"_s);
        // The type is checked first because toBool() would also turn a number or a text into true.
        return answer.typeId() == QMetaType::Bool && answer.toBool();
    } catch (const std::exception &) {
        return false;
    }
}

bool IOSDocumentPicker::browseExcel()
{
    if (m_disposed || m_active || !isSupported())
        return false;
    m_selectedURL.clear();
    m_errorCode.clear();
    // Set before the call, so a status that arrives while it is still running is not ignored.
    m_active = true;
    try {
        const QVariant answer = m_context->call(u"browseExcel"_s);
        if (answer.typeId() == QMetaType::Bool && answer.toBool())
            return true;
    } catch (const std::exception &error) {
        qDebug().noquote() << "[DocumentPicker] not presented:" << error.what();
    }
    m_active = false;
    return false;
}

void IOSDocumentPicker::onStatus(const QString &code, const QString &level)
{
    if (m_disposed || !m_active || (code != u"SELECT" && code != u"CANCEL" && code != u"ERROR"))
        return;
    m_active = false;
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(level.toUtf8(), &parsing);
    const auto failRead = [this] {
        m_errorCode = u"read"_s;
        Q_EMIT failed();
    };
    // Even a CANCEL needs a JSON object; without one it counts as a failure to read.
    if (parsing.error != QJsonParseError::NoError || !document.isObject())
        return failRead();
    const QJsonObject status = document.object();
    if (code == u"SELECT") {
        const QJsonValue url = status.value(u"url");
        if (!url.isString() || !url.toString().startsWith(u"file://"))
            return failRead();
        m_selectedURL = url.toString();
        Q_EMIT selected();
    } else if (code == u"CANCEL") {
        Q_EMIT cancelled();
    } else {
        const QJsonValue reason = status.value(u"code");
        m_errorCode = reason.isString() ? reason.toString() : u"read"_s;
        Q_EMIT failed();
    }
}

void IOSDocumentPicker::releaseSelectedFile()
{
    if (!m_disposed && m_context) {
        // A failing release is swallowed, since the pick is over anyway, and the address is
        // forgotten either way.
        try {
            m_context->call(u"releaseSelectedFile"_s);
        } catch (const std::exception &) {
        }
    }
    m_selectedURL.clear();
}

void IOSDocumentPicker::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_active = false;
    // The context goes with the picker: a status may be on its way out of it just now.
    if (m_context)
        m_context->disconnect(this);
    m_selectedURL.clear();
    m_errorCode.clear();
}
