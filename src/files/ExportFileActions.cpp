#include "files/ExportFileActions.h"

#include "core/Failure.h"
#include "files/SavedPdfFolder.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "state/PubValue.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QElapsedTimer &sinceStart()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}

bool inside(const QString &folder, const QString &file)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath()).startsWith(root);
}

} // namespace

ExportFileActions::ExportFileActions(Kind kind)
    : m_kind(std::move(kind))
{
    sinceStart();
}

QString ExportFileActions::exportDirectory() const
{
    const QString documents = Platform::instance().documentsFolder();
    return Platform::instance().isIOS() ? documents : QDir(documents).filePath(u"Tavrin"_s);
}

QString ExportFileActions::projectFileName(const QString &projectName, const QString &extension)
{
    QString name = projectName.trimmed();
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'-';
    }
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty())
        name = u"Tavrin"_s;
    return name.left(120) + u'.' + extension;
}

QString ExportFileActions::freeName(const QString &folder, const QString &fileName, const QString &extension)
{
    const QString stem = fileName.chopped(std::min(fileName.size(), extension.size() + 1));
    QString candidate = QDir(folder).filePath(fileName);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QDir(folder).filePath(u"%1 (%2).%3"_s.arg(stem).arg(n).arg(extension));
    return candidate;
}

void ExportFileActions::writeFile(const QString &file, const QByteArray &data, bool replace)
{
    if (file.isEmpty() || data.isEmpty())
        throw Failure(u"Empty export"_s);
    const QString parent = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(parent))
        throw Failure(u"%1 cannot be made"_s.arg(parent));
    if (!replace && QFileInfo::exists(file))
        throw Failure(u"%1 exists"_s.arg(file));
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

void ExportFileActions::save(const QByteArray &data, const QString &fileName, Completed onComplete, Failed onError)
{
    if (m_disposed || isPending() || !onComplete || !onError)
        return;
    m_data = data;
    m_fileName = fileName;
    m_onComplete = std::move(onComplete);
    m_onError = std::move(onError);
    if (data.isEmpty())
        return finish({}, failureText());

    if (Platform::instance().isDesktop() && m_kind.chooseOnDesktop) {
        const QString suggested = QDir(Platform::instance().documentsFolder()).filePath(fileName);
        const auto picked = [this](const QString &path) {
            if (m_disposed || !isPending())
                return;
            if (path.isEmpty())
                return finish({}, {});
            QString target = path;
            bool asked = true;
            if (QFileInfo(target).suffix().toLower() != m_kind.extension) {
                target += u'.' + m_kind.extension;
                // The dialog asked about the name the user typed, not about this one.
                asked = false;
                if (QFileInfo::exists(target))
                    target = freeName(QFileInfo(target).absolutePath(), QFileInfo(target).fileName(), m_kind.extension);
            }
            try {
                writeFile(target, m_data, asked);
            } catch (const Failure &failure) {
                qDebug().noquote() << "[Export] saving failed:" << failure.message();
                return finish({}, failureText());
            }
            finish(target, {});
        };
        if (!m_dialog || !m_dialog(suggested, I18n::t(m_kind.saveTitleKey), picked))
            finish({}, failureText());
        return;
    }

    if (trySave())
        return;
    if (Platform::instance().isAndroid() && requestStorage())
        return;
    finish({}, failureText());
}

ExportFileActions::~ExportFileActions()
{
    *m_alive = false;
}

bool ExportFileActions::trySave()
{
    const QString folder = exportDirectory();
    try {
        const QString target = freeName(folder, m_fileName, m_kind.extension);
        if (!inside(folder, target))
            throw Failure(u"%1 leaves the export folder"_s.arg(m_fileName));
        writeFile(target, m_data);
        finish(target, {});
        return true;
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Export] saving failed:" << failure.message();
        return false;
    }
}

bool ExportFileActions::requestStorage()
{
    const quint64 request = ++m_request;
    return Platform::instance().requestStorageAccess([this, request, alive = m_alive](bool granted) {
        if (!*alive || m_disposed || !isPending() || request != m_request)
            return;
        if (!granted)
            return finish({}, I18n::t(m_kind.permissionDeniedKey));
        if (!m_retry) {
            m_retry = std::make_unique<QTimer>();
            m_retry->setSingleShot(true);
            QObject::connect(m_retry.get(), &QTimer::timeout, [this] {
                if (!m_disposed && isPending() && !trySave())
                    finish({}, failureText());
            });
        }
        m_retry->start(100);
    });
}

bool ExportFileActions::share(const QByteArray &data, const QString &fileName)
{
    if (m_disposed || isPending() || data.isEmpty())
        return false;
    Platform &platform = Platform::instance();
    const QString folder = QDir(platform.storageFolder())
                               .filePath(u"Tavrin/%1/%2-%3-%4"_s.arg(m_kind.shareFolder)
                                             .arg(QDateTime::currentMSecsSinceEpoch())
                                             .arg(sinceStart().elapsed())
                                             .arg(++s_shareSequence));
    const QString target = QDir(folder).filePath(fileName);
    try {
        if (!inside(folder, target))
            throw Failure(u"%1 leaves the share folder"_s.arg(fileName));
        writeFile(target, data);
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Export] sharing failed:" << failure.message();
        return false;
    }
    PubValue::NATIVE_SHARE_ACTIVE = true;
    if (!platform.shareFile(target, m_kind.mime, fileName)) {
        PubValue::NATIVE_SHARE_ACTIVE = false;
        return false;
    }
    QTimer::singleShot(1200, [] { PubValue::NATIVE_SHARE_ACTIVE = false; });
    return true;
}

void ExportFileActions::dispose()
{
    m_disposed = true;
    if (m_retry)
        m_retry->stop();
    m_data.clear();
    m_onComplete = {};
    m_onError = {};
    m_dialog = {};
}

void ExportFileActions::finish(const QString &file, const QString &error)
{
    if (!isPending())
        return;
    const Completed onComplete = std::exchange(m_onComplete, {});
    const Failed onError = std::exchange(m_onError, {});
    ++m_request;
    if (m_retry)
        m_retry->stop();
    m_data.clear();
    m_fileName.clear();
    if (m_disposed)
        return;
    if (!error.isEmpty())
        onError(error);
    else
        onComplete(file);
}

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
