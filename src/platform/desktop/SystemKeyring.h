#pragma once

#include "platform/Keyring.h"

// The desktop's keyring. A call blocks while the system asks the user to unlock it.
class SystemKeyring : public Keyring
{
public:
    std::optional<QByteArray> read(const QString &name) override;
    bool write(const QString &name, const QByteArray &secret) override;
};
