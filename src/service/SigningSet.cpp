/*
 * Signs with credentials read afresh at each build, so a token stored since the last one is used
 * by the next.
 */
#include "service/SigningSet.h"

#include "service/SignInCredentials.h"

void SigningSet::build(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body)
{
    const SignInCredentials credentials = SignInCredentials::stored();
    m_headers = HmacSignatureHelper::buildHeaders(QString::fromLatin1(method), pathAndQuery, body, credentials.apiKey,
                                                  credentials.apiSecret, credentials.accessToken);
}
