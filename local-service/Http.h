#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <httplib.h>
#include <optional>

// The small vocabulary of the routes: JSON replies, refusals with an error code, and the reading of JSON bodies.
namespace Http {

void reply(httplib::Response &response, int status, const QJsonObject &object);
void reply(httplib::Response &response, int status, const QJsonArray &array);
// A reply that is JSON text already.
void reply(httplib::Response &response, int status, const QByteArray &json);
void refuse(httplib::Response &response, int status, const char *error);

// The body as a JSON object; otherwise the request is refused and there is none.
std::optional<QJsonObject> object(const httplib::Request &request, httplib::Response &response);
QByteArray header(const httplib::Request &request, const char *name);

// A whole number from a JSON number or a text of digits; 0 otherwise.
qint64 whole(const QJsonValue &value);

} // namespace Http
