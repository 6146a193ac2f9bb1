#include "core/Guarded.h"

#include "core/Failure.h"

#include <QDebug>

bool guarded(const char *tag, const std::function<void()> &work, const std::function<void()> &refused)
{
    try {
        work();
        return true;
    } catch (const Failure &failure) {
        // The message may hold a path or the engine's words: the log may have them, the screen never.
        qWarning().noquote() << '[' + QString::fromLatin1(tag) + ']' << "a write was refused:" << failure.message();
        if (refused)
            refused();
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
