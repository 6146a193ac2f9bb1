/*
 * Turns a value from QML into a result, builds its PDF in memory and hands the bytes to m_files to
 * save or share. exportPdf() and sharePdf() only convert the value; exportResult() and
 * shareResult() do the work and turn away a call while a file is pending. Failures are reported
 * through signals. A finished save also records the folder that openSavedFolder() opens later.
 */
#include "report/PdfFileActions.h"

#include "files/SavedPdfFolder.h"
#include "localization/I18n.h"
#include "optimization/OptimizationResult.h"
#include "platform/Platform.h"
#include "state/PubValue.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// No value means the result on show, if there is one. Text is parsed, and a map or JSON object is
// taken as it is, except that an empty one counts as no result.
std::optional<OptimizationResult> resultOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return PubValue::JSON ? std::optional(OptimizationResult(*PubValue::JSON)) : std::nullopt;
    if (value.metaType().id() == QMetaType::QString || value.metaType().id() == QMetaType::QByteArray)
        return OptimizationResult::parse(value.toByteArray());
    const QJsonObject object = value.metaType().id() == QMetaType::QJsonObject
        ? value.toJsonObject()
        : QJsonObject::fromVariantMap(value.toMap());
    if (object.isEmpty())
        return std::nullopt;
    return OptimizationResult(object);
}

} // namespace

PdfFileActions::PdfFileActions(QObject *parent)
    : QObject(parent)
    , m_files(kind())
{
}

PdfFileActions::~PdfFileActions()
{
    // The save callbacks capture this and write m_savedFolder, which is destroyed before m_files,
    // so m_files is disposed of while all members still exist.
    m_files.dispose();
}

ExportFileActions::Kind PdfFileActions::kind()
{
    return {u"pdf"_s,
            u"application/pdf"_s,
            u"Sheets"_s,
            u"duzova.pdfSaved.title"_s,
            u"duzova.downloadError"_s,
            u"duzova.storagePermissionDenied"_s,
            false};
}

QString PdfFileActions::fileName()
{
    return ExportFileActions::projectFileName(PubValue::PROJECT_NAME, u"pdf"_s);
}

QString PdfFileActions::buildErrorDetails(const QString &phase, const PdfBuildError &error)
{
    // The message and the version go in through one arg() call, so a marker such as %5 inside the
    // message stays as it is.
    return u"PDF stage: %1\n%2 #%3: %4\nQt: %5"_s.arg(phase, error.kind())
        .arg(error.code())
        .arg(error.message(), QString::fromLatin1(qVersion()));
}

std::optional<QByteArray> PdfFileActions::build(const OptimizationResult *result)
{
    // Declared outside the try block so that the handlers can still ask for the phase reached.
    PdfReport report({m_colorMode, m_showDims, m_showTags, ResultReading::unitOf(m_unit)});
    try {
        return report.build(result);
    } catch (const PdfBuildError &error) {
        Q_EMIT buildFailed(buildErrorDetails(report.phase(), error));
    } catch (const std::exception &error) {
        Q_EMIT buildFailed(
            buildErrorDetails(report.phase(), PdfBuildError(u"Error"_s, 0, QString::fromUtf8(error.what()))));
    }
    return std::nullopt;
}

void PdfFileActions::exportPdf(const QVariant &result)
{
    const std::optional<OptimizationResult> parsed = resultOf(result);
    // The pointer is valid only during this call. That is enough, since the report is built before
    // exportResult() returns and only its bytes go on.
    exportResult(parsed ? &*parsed : nullptr);
}

bool PdfFileActions::sharePdf(const QVariant &result)
{
    const std::optional<OptimizationResult> parsed = resultOf(result);
    return shareResult(parsed ? &*parsed : nullptr);
}

void PdfFileActions::exportResult(const OptimizationResult *result)
{
    if (isBusy())
        return;
    const std::optional<QByteArray> bytes = build(result);
    if (!bytes)
        return;
    m_files.save(
        *bytes, fileName(),
        [this](const QString &file) {
            Q_EMIT busyChanged();
            // An empty name ends the save without saved(), and the earlier folder is kept.
            if (file.isEmpty())
                return;
            // Set before saved(), which is the notify signal of savedFolder, so that bindings read
            // the new folder.
            m_savedFolder = QFileInfo(file).absolutePath();
            Q_EMIT saved(file);
        },
        [this](const QString &text) {
            Q_EMIT busyChanged();
            Q_EMIT saveFailed(text);
        });
    // Tells of the busy state only if the save is still pending after the call.
    if (isBusy())
        Q_EMIT busyChanged();
}

bool PdfFileActions::shareResult(const OptimizationResult *result)
{
    if (isBusy())
        return false;
    const std::optional<QByteArray> bytes = build(result);
    if (!bytes)
        return false;
    if (m_files.share(*bytes, fileName()))
        return true;
    Q_EMIT shareFailed(I18n::t(u"duzova.shareError"_s));
    return false;
}

bool PdfFileActions::openSavedFolder()
{
    const Platform &platform = Platform::instance();
    if (SavedPdfFolder::open(m_savedFolder, platform.isIOS(), platform.isAndroid()))
        return true;
    QString path = m_savedFolder.isEmpty() ? u"Tavrin"_s : QDir::toNativeSeparators(m_savedFolder);
    if (platform.isIOS())
        path = I18n::t(u"duzova.pdfSaved.iosLocation"_s);
    Q_EMIT folderError(I18n::format(u"duzova.pdfSaved.openError"_s, {{u"path"_s, I18n::path(path)}}));
    return false;
}
