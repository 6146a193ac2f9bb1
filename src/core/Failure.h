#pragma once

#include <QString>
#include <stdexcept>

// What storage throws when it cannot do its work. The message is a text key where the user can be told the cause.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
};
