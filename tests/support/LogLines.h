#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

// The log's lines while it lives: those that begin with its prefix, or every line when it has none. The others go on
// to the handler that was there before, and that handler is put back at the end.
class LogLines
{
public:
    explicit LogLines(QString prefix = {});
    ~LogLines();
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    // The lines kept so far; a network thread may still be logging.
    QStringList lines() const;
    void clear();

private:
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &line);

    QString m_prefix;
    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    LogLines *m_outer = nullptr;
};
