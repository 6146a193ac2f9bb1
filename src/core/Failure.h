#pragma once

#include <QString>
#include <stdexcept>

// What storage throws when it cannot do its work. The message is a text key where the user can be told the cause.
class Failure : public std::runtime_error
{
public:
    // What refused a write, as far as it can be told: the user is told that cause, not a guess.
    enum class Cause { Unknown, NoSpace, ReadOnly, Device };

    explicit Failure(const QString &message, int number = 0, Cause cause = Cause::Unknown)
        : std::runtime_error(message.toStdString())
        , m_number(number)
        , m_cause(cause)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    // The system's error number for a file, the engine's result code for the database; 0 when there is none.
    int number() const { return m_number; }
    Cause cause() const { return m_cause; }

    // The text key that tells the user why a change was not saved.
    static QString savingKey(const std::exception &error);

private:
    int m_number;
    Cause m_cause;
};
