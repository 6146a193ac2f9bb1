/*
 * Runs a piece of work inside a try block and reports a thrown Failure as a log line and a false
 * result, the plain form of guarded going through the one that passes a text key.
 */
#include "core/Guarded.h"

#include "core/Failure.h"

#include <QDebug>

namespace {

void logRefusal(const char *tag, const Failure &failure)
{
    // The message may hold a path or the engine's words: the log may have them, the screen never.
    qWarning().noquote() << '[' + QString::fromLatin1(tag) + ']' << "a write was refused:" << failure.message();
}

} // namespace

bool guarded(const char *tag, const std::function<void()> &work, const std::function<void()> &refused)
{
    // This wrapper is never empty, so the test for an empty refused has to sit inside it.
    // Capturing by reference holds because the call ends before this function returns.
    return guarded(tag, work, std::function<void(const QString &)>([&refused](const QString &) {
                       if (refused)
                           refused();
                   }));
}

bool guarded(const char *tag, const std::function<void()> &work, const std::function<void(const QString &key)> &refused)
{
    try {
        work();
        return true;
    } catch (const Failure &failure) {
        logRefusal(tag, failure);
        // An exception thrown by refused itself goes up to the caller.
        if (refused)
            refused(Failure::savingKey(failure));
        return false;
    }
}

bool guardedRead(const char *tag, const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (const Failure &failure) {
        qWarning().noquote() << '[' + QString::fromLatin1(tag) + ']' << "a read failed:" << failure.message();
        return false;
    }
}
