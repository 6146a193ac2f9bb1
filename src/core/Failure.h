#pragma once

#include <QString>
#include <stdexcept>

// What storage throws when it cannot do its work. The message is a text key where the user can be told the cause.
// The name and number tell the kind of fault for the log: "SqlError" with the engine's result code, "FileError" with
// the system's error number (or the file's error where the system gave none), 0 for the program's own refusals.
class Failure : public std::runtime_error
{
public:
    // What refused a write, as far as it can be told: the user is told that cause, not a guess.
    enum class Cause { Unknown, NoSpace, ReadOnly, Device };

    explicit Failure(const QString &message, int number = 0, Cause cause = Cause::Unknown)
        : Failure(message, QStringLiteral("Failure"), number, cause)
    {
    }

    Failure(const QString &message, const QString &name, int number, Cause cause = Cause::Unknown)
        : std::runtime_error(message.toStdString())
        , m_name(name)
        , m_number(number)
        , m_cause(cause)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    QString name() const { return m_name; }
    int number() const { return m_number; }
    Cause cause() const { return m_cause; }

    // The text key that tells the user why a change was not saved.
    static QString savingKey(const std::exception &error);
    static QString savingKey(Cause cause);

private:
    QString m_name;
    int m_number;
    Cause m_cause;
};

// The number a log line gives for an error: a system error's code, a Failure's number, else 0.
int errorNumber(const std::exception &error);

// An error as a log line gives it: its kind and number, never its message, which can name a file of the user's.
QString faultOf(const std::exception &error);
