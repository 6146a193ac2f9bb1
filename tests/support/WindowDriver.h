#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <functional>

class QQmlEngine;

// Drives a Quick window as a finger and a keyboard would, finds its items by name and saves pictures of it.
class WindowDriver
{
public:
    virtual ~WindowDriver() = default;

    virtual QQuickWindow *window() const = 0;

    // The visible item of that name, or null. Popups live in the same visual tree.
    QQuickItem *find(const QString &objectName) const;
    QPointF centre(const QQuickItem *item) const;
    // The texts that the window shows: of every text item that is visible and not wholly transparent.
    QStringList shownTexts() const;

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
    // Of the grid cell that holds the focus: its row and field as "row:field" (a cell of no field: "row:control", the
    // focused control's name), or empty.
    QString focusedCell() const;
    // Presses Tab, or Shift+Tab, that many times and tells where the focus went each time.
    QStringList tabThrough(int times, bool forward = true);

    // Lets events, animations and frames run until the condition holds or the time is up.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 3000);
    void wait(int ms);
    // Saves the window as NAME.png in the folder that TAVRIN_SCREENSHOTS names, when it is set.
    void screenshot(const QString &name);
};

// Collects the QML warnings that reach an engine or the message log while it lives, and fails the test on each one
// that nobody took.
class QmlWarnings
{
public:
    QmlWarnings();
    ~QmlWarnings();
    QmlWarnings(const QmlWarnings &) = delete;
    QmlWarnings &operator=(const QmlWarnings &) = delete;

    void watch(QQmlEngine &engine);
    QStringList take();

private:
    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
};
