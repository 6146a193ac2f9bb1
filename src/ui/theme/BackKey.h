#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <functional>

// A phone's back key and a desktop's Escape are one back key. It goes to the back() of the item that the receiver
// gives, even while a sheet or the drawer holds the keyboard focus; while there is none, a phone's back key does
// nothing and Escape goes on to the focused item.
class BackKey : public QObject
{
    Q_OBJECT

public:
    BackKey(QQuickWindow *window, std::function<QObject *()> receiver);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    std::function<QObject *()> m_receiver;
};
