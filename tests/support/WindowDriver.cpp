/*
 * Sends synthetic mouse, key and wheel events to the window that a subclass supplies, and reads
 * the result back from the tree of visual items. Most input methods end in a wait, so that
 * handlers have run before the caller checks anything; press(), moveTo() and release() do not.
 * QmlWarnings gathers messages on two ways, the engine's signal and a process-wide message
 * handler, into one list that its destructor turns into test failures.
 */
#include "support/WindowDriver.h"

#include <QDir>
#include <QQmlEngine>
#include <QQmlError>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A message handler is a plain function, so it reaches the living collector through these statics.
// They name one collector at a time.
QStringList *s_captured = nullptr;
QtMessageHandler s_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    const QByteArray file(context.file ? context.file : "");
    if (s_captured && type >= QtWarningMsg
        && (category.startsWith("qml") || category.startsWith("js") || category.startsWith("qt.qml")
            || category.startsWith("qt.quick") || file.endsWith(".qml") || message.contains(u"qrc:/")
            || message.contains(u"file:/")))
        s_captured->append(message);
    // Captured messages are passed on too, so the log stays complete.
    s_previous(type, context, message);
}

} // namespace

QQuickItem *WindowDriver::find(const QString &objectName) const
{
    if (!window())
        return nullptr;
    // Hidden branches are skipped.
    std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *at) -> QQuickItem * {
        if (!at->isVisible())
            return nullptr;
        if (at->objectName() == objectName)
            return at;
        for (QQuickItem *child : at->childItems())
            if (QQuickItem *found = search(child))
                return found;
        return nullptr;
    };
    // The search is depth first with a parent tested before its children, so among items of the
    // same name the first in tree order is returned.
    return search(window()->contentItem());
}

QStringList WindowDriver::shownTexts() const
{
    QStringList texts;
    if (!window())
        return texts;
    std::function<void(QQuickItem *, double)> collect = [&](QQuickItem *at, double opacity) {
        // An item's own opacity says nothing of its ancestors, so the product is carried down: 0.5
        // inside 0.5 counts as 0.25, and a parent at 0 hides its whole branch.
        opacity *= at->opacity();
        if (!at->isVisible() || opacity <= 0)
            return;
        // Text items, and the titles that sheets draw themselves.
        if (const QString text = at->property("text").toString(); !text.isEmpty() && at->inherits("QQuickText"))
            texts << text;
        for (QQuickItem *child : at->childItems())
            collect(child, opacity);
    };
    collect(window()->contentItem(), 1);
    return texts;
}

QPointF WindowDriver::centre(const QQuickItem *item) const
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void WindowDriver::click(const QQuickItem *item)
{
    // A null item is ignored, so the result of find() may be passed straight in.
    if (item)
        clickAt(centre(item));
}

void WindowDriver::clickAt(QPointF scenePoint)
{
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
    wait(10);
}

void WindowDriver::press(QPointF at)
{
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

void WindowDriver::moveTo(QPointF at)
{
    QTest::mouseMove(window(), at.toPoint());
}

void WindowDriver::release(QPointF at)
{
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

void WindowDriver::drag(QPointF from, QPointF to, int steps, int pauseMs)
{
    press(from);
    for (int step = 1; step <= steps; ++step) {
        wait(pauseMs);
        // Each position is computed from the start, not from the last one, so no rounding adds up.
        // From x 0 to 80 in 8 steps the moves go to 10, 20 and so on to 80, where the button is
        // released.
        moveTo(from + (to - from) * step / steps);
    }
    release(to);
    wait(10);
}

void WindowDriver::type(const QString &text)
{
    // Qt Test types into widgets only; a window gets one key event for each character.
    for (const QChar c : text) {
        // A character outside ASCII has no key code here; the event's text carries it, which is
        // what a text input inserts.
        const auto code = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, window(), code, QString(c), Qt::NoModifier);
    }
    wait(0);
}

void WindowDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
    wait(0);
}

void WindowDriver::wheel(QPointF at, int angleY, Qt::KeyboardModifiers modifiers)
{
    // The pixel delta stays empty, so receivers go by the angle, where 120 is one notch of a
    // common wheel.
    QWheelEvent event(at, window()->mapToGlobal(at), {}, QPoint(0, angleY), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(window(), &event);
    wait(0);
}

bool WindowDriver::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void WindowDriver::wait(int ms)
{
    QTest::qWait(ms);
}

void WindowDriver::screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVRIN_SCREENSHOTS");
    if (folder.isEmpty() || !window())
        return;
    QDir().mkpath(folder);
    window()->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QmlWarnings::QmlWarnings()
{
    s_captured = &m_warnings;
    s_previous = qInstallMessageHandler(capture);
    m_previous = s_previous;
}

QmlWarnings::~QmlWarnings()
{
    // Events still queued may raise warnings, so they run while the handler is in place.
    QCoreApplication::processEvents();
    qInstallMessageHandler(m_previous);
    s_captured = nullptr;
    for (const QString &warning : std::as_const(m_warnings))
        ADD_FAILURE() << "QML warning: " << warning.toStdString();
}

void QmlWarnings::watch(QQmlEngine &engine)
{
    // Each warning is reported once, as a failure of the test.
    engine.setOutputWarningsToStandardError(false);
    // The lambda keeps this object's address, so the collector has to outlive the engine's last
    // warning.
    QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            m_warnings.append(error.toString());
    });
}

QStringList QmlWarnings::take()
{
    return std::exchange(m_warnings, {});
}

QString WindowDriver::focusedCell() const
{
    const QQuickItem *focused = window()->activeFocusItem();
    // The focused control often sits deep inside its cell, so the walk goes up to the nearest
    // ancestor with a rowIndex. With no focus the loop doesn't run and the result is empty.
    for (const QQuickItem *item = focused; item; item = item->parentItem()) {
        const QVariant field = item->property("field"), row = item->property("rowIndex");
        if (field.isValid() && row.isValid())
            return QString::number(row.toInt()) + u':' + field.toString();
        // A cell of no field is told by the control that holds the focus.
        if (row.isValid())
            return QString::number(row.toInt()) + u':' + focused->objectName();
    }
    return {};
}

QStringList WindowDriver::tabThrough(int times, bool forward)
{
    QStringList visited;
    for (int i = 0; i < times; ++i) {
        if (forward)
            key(Qt::Key_Tab);
        else
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        wait(10);
        visited.append(focusedCell());
    }
    return visited;
}
