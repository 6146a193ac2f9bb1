#pragma once

#include <QString>
#include <stdexcept>

// What storage throws when it cannot do its work. The message is a text key where the user can be told the cause.
// The name and number tell the kind of fault for the log: the engine's error code of a database fault, the file
// error of a file that could not be read or written, 0 for the program's own refusals.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message, const QString &name = QStringLiteral("Failure"), int number = 0)
        : std::runtime_error(message.toStdString())
        , m_name(name)
        , m_number(number)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    QString name() const { return m_name; }
    int number() const { return m_number; }

private:
    QString m_name;
    int m_number;
};
