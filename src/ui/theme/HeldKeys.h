#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

// A key held down acts once. The auto-repeats of Enter, Space and the back key reach nothing, so that an Enter held on
// a row's delete does not go on to answer the question that it opened, a Space held on a button does not press it
// again and again, and a held Escape does not go back screen after screen. In a text field a held Space still types,
// and in a field of several lines a held Enter still starts new lines.
class HeldKeys : public QObject
{
    Q_OBJECT

public:
    explicit HeldKeys(QQuickWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
};
