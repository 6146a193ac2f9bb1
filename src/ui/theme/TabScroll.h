#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

// On a desktop the focus that Tab or Shift+Tab moves may land on a control scrolled out of its page. Each page that
// holds it scrolls just far enough to show it, as a desktop user expects; a tap or a click moves nothing.
class TabScroll : public QObject
{
    Q_OBJECT

public:
    explicit TabScroll(QQuickWindow *window);

    // Scrolls every page around the item until the item stands inside it, with a small margin.
    static void reveal(QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    bool m_tabbing = false;
};
