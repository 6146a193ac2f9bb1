#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Put inside a control of a grid cell, it gives the control the grid's keys (`GridTabOrder`): it sees each key before
// the control does, and an arrow only after the control has let it go, so a field's caret moves within its text first.
class GridKeys : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    using QObject::QObject;

    void classBegin() override {}
    void componentComplete() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickItem> m_control;
    bool m_passing = false;
};
