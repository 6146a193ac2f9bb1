/*
 * Remembers in a small JSON file that the tour was completed. The constructor reads the marker
 * once through recognised(), and completed() answers from memory after that. complete() sets the
 * memory before it writes, so a failed write loses only the record for the next start.
 */
#include "state/OptimizationTourState.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 LargestMarker = 1024;

bool recognised(const QString &file)
{
    const QFileInfo info(file);
    // The size is checked before the read, so a large file in the marker's place is not loaded; a
    // missing one counts as not completed.
    if (!info.isFile() || info.size() > LargestMarker)
        return false;
    try {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(AtomicFile::read(file), &error);
        const QJsonObject marker = document.object();
        // A text "true" or another version is not this marker.
        return error.error == QJsonParseError::NoError && marker.value(u"completed") == QJsonValue(true)
            && marker.value(u"version") == QJsonValue(1);
    } catch (const Failure &) {
        return false;
    }
}

} // namespace

QString OptimizationTourState::standardFile()
{
    return Platform::instance().storageFolder() + u"/auth-installation/optimization-tour-v1.json"_s;
}

// m_file is declared before m_completed, and the second initialiser relies on that order to read
// the path just chosen.
OptimizationTourState::OptimizationTourState(QString file)
    : m_file(file.isEmpty() ? standardFile() : std::move(file))
    , m_completed(recognised(m_file))
{
}

bool OptimizationTourState::complete()
{
    m_completed = true;
    const QJsonObject marker{{u"version"_s, 1}, {u"completed"_s, true}};
    // Its folder is the installation's, kept out of device backups.
    const QString folder = QFileInfo(m_file).absolutePath();
    if (QDir().mkpath(folder))
        Platform::instance().excludeFromBackup(folder);
    try {
        AtomicFile::write(m_file, QJsonDocument(marker).toJson(QJsonDocument::Compact));
        return true;
    } catch (const Failure &failure) {
        qInfo("[OptimizationTour] completion marker unavailable: %d", failure.number());
        return false;
    }
}
