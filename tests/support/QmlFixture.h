#pragma once

#include "support/TestDevice.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <functional>

// A window that shows one QML component, drives it with the mouse and keys, and fails the test on any QML warning.
class QmlFixture
{
public:
    explicit QmlFixture(const QString &platformName = {});
    ~QmlFixture();

    // Imports of the kit come first; the root item fills a window of that size.
    QQuickItem *load(const QByteArray &qml, QSize size = {480, 840});

    QQuickView &view() { return m_view; }
    QQuickItem *root() const { return m_root; }
    TestDevice &device() { return m_device; }
    QStringList takeWarnings();

    // The visible item of that name, or null.
    QQuickItem *find(const QString &objectName) const;
    QQuickItem *item(const QString &objectName) const;
    QPointF centre(const QQuickItem *item) const;

    void click(const QQuickItem *item);
    void clickAt(QPointF scenePoint);
    // Presses, moves in steps with that pause between them, and releases.
    void drag(QPointF from, QPointF to, int steps = 8, int pauseMs = 16);
    void press(QPointF at);
    void moveTo(QPointF at);
    void release(QPointF at);
    void type(const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void wheel(QPointF at, int angleY, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Lets events, animations and frames run until the condition holds or the time is up.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 3000);
    void wait(int ms);
    // Saves the window under TAVRIN_SCREENSHOTS, when that names a folder.
    void screenshot(const QString &name);

private:
    TestDevice m_device;
    QQuickView m_view;
    QPointer<QQuickItem> m_root;
    QStringList m_warnings;
};
