/*
 * Compiles a QML snippet, shows it in a window and turns a failed load into a test failure. The
 * constructor sets up the fonts, the import path and the warning watch before load() can create
 * anything. After a failed load the caller gets null and must stop there.
 */
#include "support/QmlFixture.h"

#include "ui/theme/Fonts.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tavrin_UiPlugin)

QmlFixture::QmlFixture(const QString &platformName)
    : m_device(platformName)
{
    Fonts::install();
    m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    m_warnings.watch(*m_view.engine());
}

QmlFixture::~QmlFixture()
{
    // Runs while the view and its engine still exist, as members are destroyed after this body.
    // The QPointer is null if the item is already gone, and the delete then does nothing.
    delete m_root;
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
    return m_warnings.take();
}

QQuickItem *QmlFixture::item(const QString &objectName) const
{
    QQuickItem *found = find(objectName);
    if (!found)
        ADD_FAILURE() << "No visible item named " << objectName.toStdString();
    return found;
}
