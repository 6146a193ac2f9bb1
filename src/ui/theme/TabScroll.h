#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

// On a desktop the focus that Tab, Shift+Tab or a grid's keys move may land on a control scrolled out of its page or
// its list. Each page and list that holds it scrolls just far enough to show it within the stage and above the soft
// keyboard, as a desktop user expects, and again when the keyboard then opens over it; a tap or a click moves nothing.
class TabScroll : public QObject
{
    Q_OBJECT

public:
    explicit TabScroll(QQuickWindow *window);

    // Scrolls every page and list around the item until the item stands inside the part of it that shows, with a
    // small margin.
    static void reveal(QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    bool m_tabbing = false;
};
