#pragma once

#include "service/SignedClient.h"

#include <QObject>
#include <functional>

// The reusable signed call: success gets the reply text of a 2xx, failure gets nothing, whatever went wrong.
// Owned by the sheet or screen that sends; destroying it cancels every call it made.
class AuthenticatedApiRequest : public QObject
{
    Q_OBJECT

public:
    using Success = std::function<void(const QString &text)>;
    using Failure = std::function<void()>;
    // Instead of failure, when the new tokens of a refresh could not be stored: the text key that tells what refused.
    using Refused = std::function<void(const QString &savingKey)>;
    using Cancel = std::function<void()>;

    explicit AuthenticatedApiRequest(QObject *parent = nullptr);

    // GET sends no body. The returned function may be called any number of times, also after the end.
    Cancel send(const QString &path, const QByteArray &method, const QByteArray &body, Success success, Failure failure,
                Refused refused = {});
    // The GET form that the location lists take.
    Cancel request(const QString &path, Success success, Failure failure, Refused refused = {});

private:
    SignedClient m_client;
};
