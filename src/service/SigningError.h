#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A reply of the service that names a fault of the request's signing, and the message that tells the user so.
struct SigningError
{
    static constexpr int HoldMs = 2000;

    QString key;
    QString text;

    // Only the codes of a wrong device clock or a refused key or signature count.
    static std::optional<SigningError> in(const QJsonObject &reply);
};
