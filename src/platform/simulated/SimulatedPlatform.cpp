#include "platform/simulated/SimulatedPlatform.h"

#include "core/Failure.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <stdexcept>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// A sheet of paper with a few written lines, as the camera sees it.
QByteArray writtenList()
{
    QImage page(1600, 1200, QImage::Format_RGB32);
    page.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&page);
    painter.setPen(QPen(QColor(0x1F, 0x2A, 0x44), 6));
    for (int line = 0; line < 6; ++line)
        painter.drawLine(200, 200 + 150 * line, 1400 - 90 * line, 200 + 150 * line);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    return bytes;
}

} // namespace

bool SimulatedWindowInsets::start()
{
    ++startCount;
    if (refuses)
        throw std::runtime_error("the window-insets extension was refused");
    return starts;
}

SimulatedPlatform::SimulatedPlatform(Kind kind, EditionCode edition, Host host)
    : Platform(kind, edition, std::move(host))
{
    cameraDevice.shot.picture = writtenList();
}

QString SimulatedPlatform::deviceId() const
{
    return isIOS() ? u"simulated-ios"_s : u"simulated-android"_s;
}

QString SimulatedPlatform::deviceModel() const
{
    return u"Simulated phone"_s;
}

bool SimulatedPlatform::openUrl(const QUrl &url)
{
    if (opensUrls)
        openedUrls << url;
    return opensUrls;
}

bool SimulatedPlatform::shareFile(const QString &path, const QString &mime, const QString &title)
{
    if (sharesFiles)
        shares.append({path, mime, title});
    return sharesFiles;
}

bool SimulatedPlatform::holdsAllFilesAccess() const
{
    if (!allFilesAccess)
        throw Failure(u"All-files access cannot be asked"_s);
    return *allFilesAccess;
}

bool SimulatedPlatform::requestNativePermission(const QString &name, std::function<void(Grant)> answer)
{
    Q_UNUSED(name);
    if (!makesNativeRequests)
        return false;
    nativeRequest = std::move(answer);
    return true;
}

bool SimulatedPlatform::openSettingsPage(SettingsPage page, std::function<void()> closed)
{
    if (!settingsPages.contains(page))
        return false;
    openedSettings << page;
    settingsClosed = std::move(closed);
    return true;
}

Platform::Grant SimulatedPlatform::fileAccess() const
{
    if (!fileAccessGrant)
        throw Failure(u"File access cannot be asked"_s);
    return *fileAccessGrant;
}

void SimulatedPlatform::requestFileAccess(const QString &file, std::function<void(Grant)> status)
{
    fileAccess();
    fileAccessRequests << file;
    fileAccessStatus = std::move(status);
}

bool SimulatedPlatform::showFileDialog(const FileDialog &dialog, FileDialogAnswer answer)
{
    if (!picksFiles)
        return false;
    fileDialog = dialog;
    filePick = std::move(answer);
    return true;
}

bool SimulatedPlatform::openReview()
{
    if (edition() != EditionCode::Bazaar)
        return false;
    if (reviewError != 0)
        throw std::system_error(reviewError, std::generic_category(), "openReview");
    ++openedReviews;
    return true;
}

bool SimulatedPlatform::startPush(std::function<void(const QString &token)> onToken,
                                  std::function<void(const QString &link)> onMessage)
{
    if (!hasPush)
        return false;
    pushToken = std::move(onToken);
    pushMessage = std::move(onMessage);
    return true;
}

void SimulatedPlatform::setKeyboardRect(const QRectF &rect)
{
    if (std::exchange(m_keyboardRect, rect) != rect)
        Q_EMIT keyboardRectChanged();
}

void SimulatedPlatform::setCutout(const Cutout &cutout)
{
    m_cutout = cutout;
    Q_EMIT safeAreaChanged();
}

bool SimulatedPlatform::requestMicrophonePermission(std::function<void(MediaPermission)> answer)
{
    ++microphoneRequests;
    microphoneStatus = microphoneAnswer;
    QTimer::singleShot(0, [answer = std::move(answer), status = microphoneAnswer] { answer(status); });
    return true;
}

void SimulatedPlatform::setKeyboardFollowsFocus(bool follows)
{
    m_followsFocus = follows;
    QObject::disconnect(m_focusConnection);
    if (follows)
        m_focusConnection = connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, [this] { followFocus(); });
    followFocus();
}

void SimulatedPlatform::followFocus()
{
    QObject *focus = m_followsFocus ? QGuiApplication::focusObject() : nullptr;
    QWindow *window = QGuiApplication::focusWindow();
    bool editing = false;
    if (focus && window) {
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImReadOnly);
        QCoreApplication::sendEvent(focus, &query);
        editing = query.value(Qt::ImEnabled).toBool() && !query.value(Qt::ImReadOnly).toBool();
    }
    if (window != m_keyboardWindow) {
        if (m_keyboardWindow)
            m_keyboardWindow->disconnect(this);
        m_keyboardWindow = window;
        if (window) {
            connect(window, &QWindow::widthChanged, this, &SimulatedPlatform::followFocus);
            connect(window, &QWindow::heightChanged, this, &SimulatedPlatform::followFocus);
        }
    }
    if (!editing) {
        setKeyboardRect({});
        return;
    }
    const double height = std::min(keyboardHeight, 0.45 * window->height());
    setKeyboardRect(QRectF(0, window->height() - height, window->width(), height));
}
