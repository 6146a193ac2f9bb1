#pragma once

#include "support/TestDevice.h"
#include "support/WindowDriver.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <functional>

// A window that shows one QML component, drives it with the mouse and keys, and fails the test on any QML warning.
class QmlFixture : public WindowDriver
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

    QQuickWindow *window() const override { return &m_view; }
    // Fails the test when there is no visible item of that name.
    QQuickItem *item(const QString &objectName) const;

private:
    TestDevice m_device;
    // Driven from the const finders too.
    mutable QQuickView m_view;
    QPointer<QQuickItem> m_root;
    QmlWarnings m_warnings;
};
