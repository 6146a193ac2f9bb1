/*
 * Checks a link's scheme before handing it to the system; QUrl stores schemes in lower case, so
 * "HTTPS" passes as "https".
 */
#include "home/ServiceLink.h"

#include "platform/Platform.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace {

bool isWeb(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

bool ServiceLink::isOpenable(const QUrl &url)
{
    static const QStringList storeSchemes{u"bazaar"_s, u"myket"_s, u"market"_s, u"itms-apps"_s};
    return isWeb(url) || (url.isValid() && storeSchemes.contains(url.scheme()));
}

bool ServiceLink::isPicture(const QUrl &url)
{
    return isWeb(url);
}

bool ServiceLink::open(const QString &text)
{
    // Strict parsing makes a malformed link invalid, and so refused, where the default mode would
    // try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!isOpenable(url))
        return false;
    return Platform::instance().openUrl(url);
}
