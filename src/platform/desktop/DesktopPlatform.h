#pragma once

#include "platform/Platform.h"

// A computer with a mouse, a keyboard and a normal window.
class DesktopPlatform : public Platform
{
public:
    explicit DesktopPlatform(Host host);

    QString deviceId() const override;
    QString deviceModel() const override;
    bool openUrl(const QUrl &url) override;
};
