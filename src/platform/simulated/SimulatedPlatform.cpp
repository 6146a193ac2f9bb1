/*
 * Stands in for a phone by answering from public script fields and writing what was asked into
 * public record fields. Some answers come back at once or from the event loop; others, such as a
 * permission request or a file dialog, are kept as callbacks for the test to call. The keyboard is
 * worked out from the focused object: followFocus() asks it whether it takes text and passes a
 * rectangle to setKeyboardRect(), which announces changes.
 */
#include "platform/simulated/SimulatedPlatform.h"

#include "core/Failure.h"
#include "platform/AppDistribution.h"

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
    // Six strokes, 150 apart and each 90 shorter than the last: the first runs to x 1400 at y 200,
    // the sixth to x 950 at y 950.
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
    // Counted before the refusal, so a start that throws still shows in the record.
    ++startCount;
    if (refuses)
        throw std::system_error(EACCES, std::generic_category(), "the window-insets extension was refused");
    return starts;
}

SimulatedPlatform::SimulatedPlatform(Kind kind, const AppDistribution &distribution, Host host)
    : Platform(kind, distribution.edition().value_or(EditionCode::Web), std::move(host), distribution.isMyket)
{
    // The camera's default shot has no picture of its own, so a capture would report one taken
    // without any bytes.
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

bool SimulatedPlatform::viewDocument(const QUrl &uri, const QString &type)
{
    if (opensDocuments && isAndroid())
        viewedDocuments.append({uri, type});
    return opensDocuments && isAndroid();
}

bool SimulatedPlatform::shareFile(const ShareRequest &request)
{
    if (sharesFiles)
        shares.append(request);
    return sharesFiles;
}

std::unique_ptr<DocumentPickerExtension> SimulatedPlatform::createDocumentPicker()
{
    if (!isIOS() || !hasDocumentPicker)
        return nullptr;
    if (documentPickerRefused)
        throw std::runtime_error("the document-picker extension was refused");
    // The picker keeps a reference to pickerScript, so it must not outlive this platform. The
    // caller owns it; documentPicker only watches and becomes null when the picker is destroyed.
    auto picker = std::make_unique<SimulatedDocumentPicker>(pickerScript);
    documentPicker = picker.get();
    return picker;
}

QVariant SimulatedDocumentPicker::call(const QString &function)
{
    // Recorded first, so a failing call is seen too. A function without a scripted answer yields
    // an invalid QVariant.
    m_script.calls << function;
    if (m_script.failingCalls.contains(function))
        throw std::runtime_error("the picker's call failed");
    return m_script.answers.value(function);
}

void SimulatedPush::requestAuthorisation()
{
    ++authorisationRequests;
    // The answer is read when the timer fires, so a script changed after the request still counts.
    // With this as context, nothing fires once the service is gone.
    QTimer::singleShot(0, this, [this] {
        status = answer;
        Q_EMIT authorisationChanged();
    });
}

void SimulatedPush::registerForNotifications()
{
    ++registrations;
    QTimer::singleShot(0, this, [this] { Q_EMIT registrationSucceeded(token); });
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
    // Held until the test calls it with a grant; a second request replaces the first one's
    // callback.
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
    // Called for its exception alone: when file access cannot be asked, the request is neither
    // recorded nor given a listener.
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
    // The scripted failure throws before the count, so openedReviews holds only reviews that
    // opened.
    if (reviewError != 0)
        throw std::system_error(reviewError, std::generic_category(), "openReview");
    ++openedReviews;
    return true;
}

void SimulatedPlatform::setKeyboardRect(const QRectF &rect)
{
    // The new rectangle is stored before the signal, so listeners read the current one. An
    // unchanged rectangle stays silent, which matters because followFocus() sets it on every focus
    // or size change.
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
    // The status changes at once, while the callback gets the answer captured here from the event
    // loop.
    microphoneStatus = microphoneAnswer;
    QTimer::singleShot(0, [answer = std::move(answer), status = microphoneAnswer] { answer(status); });
    return true;
}

SimulatedPlatform::Keyboard SimulatedPlatform::keyboard() const
{
    QObject *focus = QGuiApplication::focusObject();
    if (!focus)
        return {};
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImReadOnly | Qt::ImHints | Qt::ImEnterKeyType);
    QCoreApplication::sendEvent(focus, &query);
    if (!query.value(Qt::ImEnabled).toBool() || query.value(Qt::ImReadOnly).toBool())
        return {};
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    QString type = u"default"_s;
    // The first matching hint wins: a field with both digits-only and prefer-numbers gets
    // "numberpad" on the iPhone, not "number".
    if (hints & Qt::ImhDigitsOnly)
        type = isIOS() ? u"numberpad"_s : u"number"_s;
    else if (hints & Qt::ImhFormattedNumbersOnly)
        type = isIOS() ? u"decimalpad"_s : u"decimal"_s;
    else if (hints & Qt::ImhPreferNumbers)
        type = u"number"_s;
    static const QHash<int, QString> returnKeys{
        {Qt::EnterKeyDefault, u"default"_s}, {Qt::EnterKeyReturn, u"default"_s},   {Qt::EnterKeyDone, u"done"_s},
        {Qt::EnterKeyGo, u"go"_s},           {Qt::EnterKeySend, u"send"_s},        {Qt::EnterKeySearch, u"search"_s},
        {Qt::EnterKeyNext, u"next"_s},       {Qt::EnterKeyPrevious, u"previous"_s}};
    return {true, type, returnKeys.value(query.value(Qt::ImEnterKeyType).toInt(), u"default"_s)};
}

void SimulatedPlatform::setKeyboardFollowsFocus(bool follows)
{
    m_followsFocus = follows;
    // Dropping the old connection first keeps a repeated call with true from running followFocus()
    // twice per focus change.
    QObject::disconnect(m_focusConnection);
    if (follows)
        m_focusConnection = connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, [this] { followFocus(); });
    // Applied now as well, since a field may already have the focus, or the keyboard may have to
    // close.
    followFocus();
}

void SimulatedPlatform::followFocus()
{
    // Without following, the focus counts as none, so editing stays false and the keyboard closes
    // below.
    QObject *focus = m_followsFocus ? QGuiApplication::focusObject() : nullptr;
    QWindow *window = QGuiApplication::focusWindow();
    bool editing = false;
    if (focus && window) {
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImReadOnly);
        QCoreApplication::sendEvent(focus, &query);
        editing = query.value(Qt::ImEnabled).toBool() && !query.value(Qt::ImReadOnly).toBool();
    }
    // Size changes are heard from the focused window only. Reconnecting just when the window
    // differs avoids piling up connections, as this method runs on each resize.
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
    // With the default height of 260, a window 800 tall allows 360, so the keyboard takes 260 and
    // starts at y 540. One 400 tall allows 180, so it starts at y 220. The window cannot be null
    // here, because editing requires one.
    const double height = std::min(keyboardHeight, 0.45 * window->height());
    setKeyboardRect(QRectF(0, window->height() - height, window->width(), height));
}
