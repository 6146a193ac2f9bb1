#pragma once

#include "service/HmacSignatureHelper.h"

#include <QObject>

// The signing headers that a screen built last for one of its requests with a body. The screen's token refresh and
// its code requests, which the service takes unsigned, carry them as they stand; there are none until one is built.
class SigningSet : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const HeaderList &headers() const { return m_headers; }
    void keep(HeaderList headers) { m_headers = std::move(headers); }
    // Signs over these with the credentials stored now, and keeps the headers.
    void build(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body);

private:
    HeaderList m_headers;
};
