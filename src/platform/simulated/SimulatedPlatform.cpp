#include "platform/simulated/SimulatedPlatform.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QWindow>
#include <stdexcept>

using namespace Qt::StringLiterals;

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

bool SimulatedPlatform::requestStorageAccess(std::function<void(bool granted)> answer)
{
    if (!asksStorageAccess)
        return false;
    storageRequest = std::move(answer);
    return true;
}

bool SimulatedPlatform::pickFile(const QString &title, const QStringList &extensions,
                                 std::function<void(const QString &path)> answer)
{
    Q_UNUSED(title);
    Q_UNUSED(extensions);
    if (!picksFiles)
        return false;
    filePick = std::move(answer);
    return true;
}

bool SimulatedPlatform::openReview()
{
    if (edition() != EditionCode::Bazaar)
        return false;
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
