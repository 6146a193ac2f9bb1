#include "platform/desktop/DesktopPlatform.h"

#include <QDesktopServices>
#include <QSysInfo>

using namespace Qt::StringLiterals;

DesktopPlatform::DesktopPlatform(Host host)
    : Platform(Kind::Desktop, EditionCode::Web, std::move(host))
{
}

// The service knows a Windows desktop by these two names, and Linux takes every Windows branch. Any other desktop
// names itself.
QString DesktopPlatform::deviceId() const
{
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX)
    return u"desktop-windowsId"_s;
#else
    return QString::fromLatin1(QSysInfo::machineUniqueId());
#endif
}

QString DesktopPlatform::deviceModel() const
{
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX)
    return u"desktop-windowsInfo"_s;
#else
    return QSysInfo::prettyProductName();
#endif
}

bool DesktopPlatform::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
