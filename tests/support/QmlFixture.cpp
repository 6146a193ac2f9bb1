#include "support/QmlFixture.h"

#include "ui/theme/Fonts.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tavrin_UiPlugin)

namespace {

QStringList *s_captured = nullptr;
QtMessageHandler s_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    if (s_captured && type >= QtWarningMsg
        && (category.startsWith("qml") || category.startsWith("js") || category.startsWith("qt.qml")
            || message.contains(u"qrc:/") || message.contains(u"file:/")))
        s_captured->append(message);
    s_previous(type, context, message);
}

} // namespace

QmlFixture::QmlFixture(const QString &platformName)
    : m_device(platformName)
{
    Fonts::install();
    m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    // Each warning is reported once, as a failure of the test.
    m_view.engine()->setOutputWarningsToStandardError(false);
    QObject::connect(m_view.engine(), &QQmlEngine::warnings, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            m_warnings.append(error.toString());
    });
    s_captured = &m_warnings;
    s_previous = qInstallMessageHandler(capture);
}

QmlFixture::~QmlFixture()
{
    delete m_root;
    QCoreApplication::processEvents();
    qInstallMessageHandler(s_previous);
    s_captured = nullptr;
    for (const QString &warning : std::as_const(m_warnings))
        ADD_FAILURE() << "QML warning: " << warning.toStdString();
}

QQuickItem *QmlFixture::load(const QByteArray &qml, QSize size)
{
    const QByteArray source = "import QtQuick\nimport QtQuick.Controls\nimport Tavrin.Ui\nimport Tavrin.Localization\n"
                              "import Tavrin.Platform\n"
        + qml;
    QQmlComponent component(m_view.engine());
    component.setData(source, QUrl(QStringLiteral("qrc:/tests/Fixture.qml")));
    QObject *object = component.create(m_view.rootContext());
    if (!object) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    m_root = qobject_cast<QQuickItem *>(object);
    if (!m_root) {
        ADD_FAILURE() << "The component is no item";
        delete object;
        return nullptr;
    }
    m_view.resize(size);
    m_view.setContent(QUrl(), nullptr, m_root);
    m_view.show();
    m_view.requestActivate();
    if (!QTest::qWaitForWindowExposed(&m_view))
        ADD_FAILURE() << "The window did not appear";
    return m_root;
}

QStringList QmlFixture::takeWarnings()
{
    return std::exchange(m_warnings, {});
}

QQuickItem *QmlFixture::find(const QString &objectName) const
{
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
    return search(m_view.contentItem());
}

QQuickItem *QmlFixture::item(const QString &objectName) const
{
    QQuickItem *found = find(objectName);
    if (!found)
        ADD_FAILURE() << "No visible item named " << objectName.toStdString();
    return found;
}

QPointF QmlFixture::centre(const QQuickItem *item) const
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void QmlFixture::click(const QQuickItem *item)
{
    if (item)
        clickAt(centre(item));
}

void QmlFixture::clickAt(QPointF scenePoint)
{
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, scenePoint.toPoint());
    wait(0);
}

void QmlFixture::press(QPointF at)
{
    QTest::mousePress(&m_view, Qt::LeftButton, {}, at.toPoint());
}

void QmlFixture::moveTo(QPointF at)
{
    QTest::mouseMove(&m_view, at.toPoint());
}

void QmlFixture::release(QPointF at)
{
    QTest::mouseRelease(&m_view, Qt::LeftButton, {}, at.toPoint());
}

void QmlFixture::drag(QPointF from, QPointF to, int steps, int pauseMs)
{
    press(from);
    for (int step = 1; step <= steps; ++step) {
        wait(pauseMs);
        moveTo(from + (to - from) * step / steps);
    }
    release(to);
    wait(0);
}

void QmlFixture::type(const QString &text)
{
    for (const QChar c : text) {
        const auto code = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, &m_view, code, QString(c), {});
    }
    wait(0);
}

void QmlFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&m_view, key, modifiers);
    wait(0);
}

void QmlFixture::wheel(QPointF at, int angleY, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, m_view.mapToGlobal(at), {}, QPoint(0, angleY), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&m_view, &event);
    wait(0);
}

bool QmlFixture::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void QmlFixture::wait(int ms)
{
    QTest::qWait(ms);
}

void QmlFixture::screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVRIN_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    m_view.grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
