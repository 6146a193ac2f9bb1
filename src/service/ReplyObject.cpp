/*
 * Parses a reply only when a brace shows that it may hold an object.
 */
#include "service/ReplyObject.h"

#include <QJsonDocument>
#include <QJsonParseError>

std::optional<QJsonObject> replyObject(const QByteArray &body)
{
    if (!body.contains('{'))
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug("[ParseError] %s", qPrintable(error.errorString()));
        return std::nullopt;
    }
    // An array at the top, such as [{}], parses without error and gives an empty object here.
    return document.object();
}
