/*
 * Catches Qt's log messages by making keep() the message handler and linking each live catcher to
 * the one around it. Catchers must end in the reverse order of their making, since each puts back
 * the handler and the chain head that it found.
 */
#include "support/LogLines.h"

#include <QMutexLocker>

namespace {

LogLines *s_current = nullptr;

} // namespace

LogLines::LogLines(QString prefix)
    : m_prefix(std::move(prefix))
    , m_outer(s_current)
{
    s_current = this;
    m_previous = qInstallMessageHandler(keep);
}

LogLines::~LogLines()
{
    qInstallMessageHandler(m_previous);
    s_current = m_outer;
}

QStringList LogLines::lines() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lines;
}

void LogLines::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

void LogLines::keep(QtMsgType type, const QMessageLogContext &context, const QString &line)
{
    // The innermost catcher that wants it keeps it; a line none wants goes to the handler before them all.
    LogLines *outermost = nullptr;
    for (LogLines *at = s_current; at; at = at->m_outer) {
        if (line.startsWith(at->m_prefix)) {
            const QMutexLocker lock(&at->m_mutex);
            at->m_lines.append(line);
            return;
        }
        outermost = at;
    }
    // An inner catcher's m_previous is keep() itself, and calling that would recurse without end.
    if (outermost && outermost->m_previous)
        outermost->m_previous(type, context, line);
}
