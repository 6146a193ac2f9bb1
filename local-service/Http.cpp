/*
 * Turns JSON values into HTTP replies and request parts into Qt types. Replies built from objects
 * or arrays pass through one helper that writes them compactly, and refusals are such replies with
 * a single error field.
 */
#include "Http.h"

#include <QJsonDocument>
#include <cmath>

namespace {

constexpr auto json = "application/json; charset=utf-8";

void send(httplib::Response &response, int status, const QJsonDocument &document)
{
    response.status = status;
    response.set_content(document.toJson(QJsonDocument::Compact).toStdString(), json);
}

} // namespace

namespace Http {

void reply(httplib::Response &response, int status, const QJsonObject &object)
{
    send(response, status, QJsonDocument(object));
}

void reply(httplib::Response &response, int status, const QJsonArray &array)
{
    send(response, status, QJsonDocument(array));
}

void reply(httplib::Response &response, int status, const QByteArray &json)
{
    response.status = status;
    // The parameter hides the constant of the same name, so the content type needs the leading
    // colons.
    response.set_content(json.toStdString(), ::json);
}

void refuse(httplib::Response &response, int status, const char *error)
{
    reply(response, status, QJsonObject{{"error", error}});
}

// When this returns nothing the 400 reply is already written, so the caller has only to return.
// Valid JSON with an array at the top is refused too.
std::optional<QJsonObject> object(const httplib::Request &request, httplib::Response &response)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        refuse(response, 400, "invalid_json");
        return std::nullopt;
    }
    return document.object();
}

QByteArray header(const httplib::Request &request, const char *name)
{
    return QByteArray::fromStdString(request.get_header_value(name));
}

qint64 whole(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow: 12.0 gives
        // 12, 12.5 gives 0.
        return number == std::floor(number) && std::abs(number) < 1e15 ? qint64(number) : 0;
    }
    bool ok = false;
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace Http
