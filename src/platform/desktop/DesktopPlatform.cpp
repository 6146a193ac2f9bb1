#include "platform/desktop/DesktopPlatform.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

DesktopPlatform::DesktopPlatform(Host host)
    : Platform(Kind::Desktop, EditionCode::Web, std::move(host))
{
}

// The service knows every desktop by these two names, whatever system it runs.
QString DesktopPlatform::deviceId() const
{
    return u"desktop-windowsId"_s;
}

QString DesktopPlatform::deviceModel() const
{
    return u"desktop-windowsInfo"_s;
}

bool DesktopPlatform::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
