#include "service/ServiceUrl.h"

#include "state/PubValue.h"

#include <QUrl>

QString ServiceUrl::fromEnvironment()
{
    QString text = qEnvironmentVariable("TAVRIN_SERVICE_URL").trimmed();
    while (text.endsWith(u'/'))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const bool usable = url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty()
        && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
    return usable ? text : QString();
}

bool ServiceUrl::applyFromEnvironment()
{
    const QString url = fromEnvironment();
    if (url.isEmpty())
        return false;
    PubValue::baseURL = url;
    return true;
}
