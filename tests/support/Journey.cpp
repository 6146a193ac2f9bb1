#include "support/Journey.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList *s_captured = nullptr;
QtMessageHandler s_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    const QByteArray file(context.file ? context.file : "");
    if (s_captured && type >= QtWarningMsg
        && (category.startsWith("qml") || category.startsWith("js") || category.startsWith("qt.qml")
            || category.startsWith("qt.quick") || file.endsWith(".qml") || message.contains(u"qrc:/")
            || message.contains(u"file:/")))
        s_captured->append(message);
    s_previous(type, context, message);
}

} // namespace

Journey::Journey(const QString &platformName)
    : m_device(platformName)
{
    m_options.clock = [now = m_now] { return *now; };
    s_captured = &m_warnings;
    s_previous = qInstallMessageHandler(capture);
}

Journey::~Journey()
{
    m_startup.reset();
    QCoreApplication::processEvents();
    qInstallMessageHandler(s_previous);
    s_captured = nullptr;
    for (const QString &warning : std::as_const(m_warnings))
        ADD_FAILURE() << "QML warning: " << warning.toStdString();
}

void Journey::start()
{
    m_startup = std::make_unique<Startup>(m_options);
    QObject::connect(&m_startup->engine(), &QQmlEngine::warnings, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            m_warnings.append(error.toString());
    });
    m_startup->start();
    if (!QTest::qWaitForWindowExposed(window()))
        ADD_FAILURE() << "The window did not appear";
}

bool Journey::passSplash()
{
    // On Android the window must first stay still for a while, and only then does the splash's clock start.
    for (int attempt = 0; attempt < 3; ++attempt) {
        advanceClock(4000);
        if (waitFor([this] { return m_startup->isStarted(); }, 1000))
            return true;
    }
    return false;
}

QQuickItem *Journey::find(const QString &objectName) const
{
    if (!window())
        return nullptr;
    // The visual tree, where popups live too; hidden branches are skipped.
    std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *at) -> QQuickItem * {
        if (!at->isVisible())
            return nullptr;
        if (at->objectName() == objectName)
            return at;
        for (QQuickItem *child : at->childItems())
            if (QQuickItem *found = search(child))
                return found;
        return nullptr;
    };
    return search(window()->contentItem());
}

QQuickItem *Journey::item(const QString &objectName, int timeoutMs)
{
    QQuickItem *found = nullptr;
    waitFor([&] { return (found = find(objectName)) != nullptr; }, timeoutMs);
    if (!found)
        ADD_FAILURE() << "No visible item named " << objectName.toStdString();
    return found;
}

void Journey::click(const QQuickItem *item)
{
    if (item)
        clickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

void Journey::clickAt(QPointF scenePoint)
{
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
    wait(10);
}

void Journey::drag(QPointF from, QPointF to, int steps)
{
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int step = 1; step <= steps; ++step) {
        wait(16);
        QTest::mouseMove(window(), (from + (to - from) * step / steps).toPoint());
    }
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, to.toPoint());
    wait(10);
}

void Journey::type(const QString &text)
{
    // Qt Test types into widgets only; a window gets one key event for each character.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, window(), Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void Journey::key(Qt::Key key)
{
    QTest::keyClick(window(), key);
}

void Journey::resize(QSize size)
{
    window()->resize(size);
    waitFor([&] { return window()->size() == size; });
}

bool Journey::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void Journey::wait(int ms)
{
    QTest::qWait(ms);
}

void Journey::screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVRIN_SCREENSHOTS");
    if (folder.isEmpty() || !window())
        return;
    QDir().mkpath(folder);
    window()->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QStringList Journey::takeWarnings()
{
    return std::exchange(m_warnings, {});
}
