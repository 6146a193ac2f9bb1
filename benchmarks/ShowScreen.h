#pragma once

#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickView>
#include <QString>
#include <QTimer>
#include <QUrl>

// Loads a screen of the program into the view at a phone's size, shows it and waits for its first frame.
inline void showScreen(QQuickView &view, const QString &source)
{
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(480, 840);
    view.setSource(QUrl(source));
    view.show();
    QEventLoop loop;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}
