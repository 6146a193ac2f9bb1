#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Where the system keeps the user's secrets. It may be missing, locked or refused at any time.
class Keyring
{
public:
    virtual ~Keyring() = default;

    virtual std::optional<QByteArray> read(const QString &name) = 0;
    virtual bool write(const QString &name, const QByteArray &secret) = 0;
};
