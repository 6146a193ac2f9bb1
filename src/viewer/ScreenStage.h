#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Where a screen stands on the stage: whether it is still the navigator's screen in a window, and whether anything
// stands in front of it (a pop-up, a sheet, an alert, a toast, the tour's highlight, a system share sheet or a turn
// of the navigator). The viewer's delayed work waits for a clear screen and ends when the screen leaves.
class ScreenStage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(bool onStage READ onStage NOTIFY onStageChanged)

public:
    explicit ScreenStage(QObject *parent = nullptr);

    QQuickItem *screen() const { return m_screen; }
    void setScreen(QQuickItem *screen);
    bool onStage() const { return m_onStage; }

    // Off the stage, or something in front of the screen that a user sees (opacity above 0.01).
    Q_INVOKABLE bool blocked() const;
    // Any pop-up shown on the stage however faint, a toast kept on the layer, a turn of the navigator or a system
    // share sheet.
    Q_INVOKABLE bool anythingInFront() const;

Q_SIGNALS:
    void screenChanged();
    void onStageChanged();

private Q_SLOTS:
    void update();

private:
    void follow();
    QQuickItem *navigator() const;
    QQuickItem *overlay() const;
    bool navigatorTurning() const;
    // A shown pop-up on the stage: one a user sees (opacity above 0.01), or also one that is still faint.
    bool overlayHolds(bool faintToo) const;
    bool overlayKeepsAToast() const;

    QPointer<QQuickItem> m_screen;
    QPointer<QQuickItem> m_navigator;
    QList<QMetaObject::Connection> m_links;
    bool m_onStage = false;
};
